/*
 * Keeps a form's window in the page painted and described to screen readers. Changes gather in
 * m_changed until paintChanges takes them and has paint run the form's surface over that area;
 * describeInSight then reports which windowless controls came into or went out of sight. Before
 * show nothing is painted, and show itself paints the whole client area.
 */
#include "webwindow.h"
#include "backend.h"
#include "controlclass.h"
#include "elementpeer.h"
#include "errorreport.h"
#include "fontcss.h"
#include "formaccess.h"
#include "layout.h"
#include "page.h"
#include "pagefunctions.h"
#include "text.h"
#include "webpainter.h"

#include <algorithm>
#include <utility>

namespace forms::web {

WebWindow::WebWindow(Form &form, const WindowRequest &request)
    : m_form(form), m_clientSize(request.clientSize)
{
    forms_web_createWindow(toUtf8(request.caption).c_str(), m_clientSize.width, m_clientSize.height,
                           request.takesFocus, languageTag(ProgramLanguage).c_str());
}

// Painted on the canvas; described to screen readers beneath it, a label as
// its text and a picture as an image.
void WebWindow::addWindowless(Control &control, const PeerRequest &request)
{
    const int asText = classInfo(control.layout().type).role == AccessibleRole::StaticText ? 1 : 0;
    forms_web_describe(request.index, asText, toUtf8(request.accessibleName).c_str());
}

void WebWindow::setFocusOrder(const std::vector<Control *> &order)
{
    std::vector<int> indices;
    // Each control in the order must already have an ElementPeer: the cast is unchecked and the
    // index is read at once.
    for (const Control *control : order)
        indices.push_back(static_cast<const ElementPeer *>(control->peer())->index());
    forms_web_setFocusOrder(indices.data(), int(indices.size()));
}

void WebWindow::show()
{
    forms_web_showWindow();
    m_shown = true;
    // The full paint below covers whatever was gathered so far, so the next paintChanges need not
    // repeat it.
    m_changed = {};
    paint({0, 0, m_clientSize.width, m_clientSize.height});
    describeInSight();
}

std::optional<double> WebWindow::shownOuterHeight() const
{
    if (!isShown())
        return std::nullopt;
    return forms_web_outerHeight();
}

void WebWindow::end(int)
{
    // The status is not passed on; the page gets only the notice, in its own language.
    forms_web_end(endedNotice(programName(), pageLanguage()).c_str());
}

Size WebWindow::textSize(std::u16string_view text, const Font *font) const
{
    const std::string css = fontCss(font);
    // The height is asked for the font alone, so an empty text has the same height as any other.
    return {forms_web_textWidth(toUtf8(text).c_str(), css.c_str()), forms_web_textHeight(css.c_str())};
}

bool WebWindow::isShown() const
{
    return m_shown;
}

void WebWindow::invalidate(const Rect &rect)
{
    // One rectangle holds all changes, so distant ones take in the space between: 10 by 10 areas
    // at x 0 and x 90 become one 100 wide.
    m_changed = m_changed.united(rect);
}

void WebWindow::repaintNow(const std::vector<Rect> &rects)
{
    for (const Rect &rect : rects)
        invalidate(rect);
    paintChanges();
    // The browser shows a frame only between tasks: the handler gives way.
    forms_web_yieldFrame();
}

void WebWindow::paintChanges()
{
    // Emptied before painting, so that an area invalidated meanwhile is kept for the next time.
    // Changes made before the window is shown are dropped here, as show paints everything.
    const Rect changed = std::exchange(m_changed, {});
    if (!isShown())
        return;
    paint(changed);
    describeInSight();
}

void WebWindow::describeInSight()
{
    const Surface &surface = *FormAccess::surface(m_form);
    const std::vector<Control *> &windowless = surface.windowless();
    // New entries start at -1, which equals neither 0 nor 1, so each control is told once at first
    // and later only when its state changes.
    m_inSight.resize(windowless.size(), -1);
    for (std::size_t i = 0; i < windowless.size(); ++i) {
        const signed char inSight = surface.isInSight(*windowless[i], m_clientSize) ? 1 : 0;
        if (inSight == m_inSight[i])
            continue;
        m_inSight[i] = inSight;
        const auto &controls = m_form.controls();
        // The position among the windowless controls is not the page's index: one that is fourth
        // in the form is told as 3.
        const auto found = std::find_if(controls.begin(), controls.end(),
                                        [&](const auto &control) { return control.get() == windowless[i]; });
        forms_web_setInSight(int(found - controls.begin()), inSight);
    }
}

void WebWindow::paint(const Rect &rect)
{
    // Clipped to the canvas: x -10 with width 50 becomes x 0 with width 40. An empty rest returns
    // before beginPaint, which keeps begin and end paired.
    const Rect exposed = rect.intersected({0, 0, m_clientSize.width, m_clientSize.height});
    if (exposed.isEmpty())
        return;
    forms_web_beginPaint(exposed.x, exposed.y, exposed.width, exposed.height);
    WebPainter painter;
    FormAccess::surface(m_form)->paint(painter, exposed);
    forms_web_endPaint();
}

} // namespace forms::web

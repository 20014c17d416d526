#include "surface.h"
#include "backend.h"
#include "controlclass.h"
#include "form.h"
#include "formaccess.h"
#include "layout.h"
#include "painter.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace forms {

namespace {

// Beyond this many separate rectangles, the pending region is kept as one.
constexpr std::size_t MaxPendingRects = 8;

} // namespace

SurfaceHost::~SurfaceHost() = default;

Painter::~Painter() = default;

Surface::Surface(Form &form, SurfaceHost &host)
    : m_form(form), m_host(host), m_pacer(backend().clock())
{
    for (const auto &control : form.controls()) {
        if (isWindowless(control->layout().type)) {
            m_windowless.push_back(control.get());
            m_rects.push_back(control->surfaceRect(m_host));
        }
    }
}

Rect Surface::rectOf(const Control &control) const
{
    const auto found = std::find(m_windowless.begin(), m_windowless.end(), &control);
    return found == m_windowless.end() ? Rect() : m_rects[std::size_t(found - m_windowless.begin())];
}

bool Surface::isInSight(const Control &control, Size clientArea) const
{
    return m_host.isShown() && !rectOf(control).intersected({0, 0, clientArea.width, clientArea.height}).isEmpty();
}

Control &Surface::controlAt(Point point) const
{
    for (std::size_t i = 0; i < m_windowless.size(); ++i) {
        if (m_rects[i].contains(point))
            return *m_windowless[i];
    }
    return m_form;
}

void Surface::geometryChanged(const Control &control)
{
    const auto found = std::find(m_windowless.begin(), m_windowless.end(), &control);
    if (found == m_windowless.end())
        return;
    Rect &shown = m_rects[std::size_t(found - m_windowless.begin())];
    const Rect now = control.surfaceRect(m_host);
    if (now == shown)
        return;
    const Rect before = std::exchange(shown, now);
    changed({before, now});
}

void Surface::pictureChanged(const Control &control)
{
    changed({rectOf(control)});
}

void Surface::changed(std::initializer_list<Rect> rects)
{
    if (!m_form.isDispatching() || !m_host.isShown()) {
        for (const Rect &rect : rects)
            m_host.invalidate(rect);
        return;
    }
    // Inside a handler the changes gather until a frame is due: telling the
    // window system of each store costs more than the store itself on some.
    m_pending.insert(m_pending.end(), rects);
    if (m_pending.size() > MaxPendingRects) {
        Rect whole;
        for (const Rect &pending : m_pending)
            whole = whole.united(pending);
        m_pending = {whole};
    }
    if (!m_pacer.isFrameDue())
        return; // shown by the frame after, or once the handler returns
    m_host.repaintNow(std::exchange(m_pending, {}));
    m_pacer.frameShown();
}

void Surface::handlerReturned()
{
    m_pacer.handlerReturned();
    for (const Rect &rect : std::exchange(m_pending, {}))
        m_host.invalidate(rect);
}

void Surface::press(Point point, std::int64_t milliseconds)
{
    // A press soon after the one before and near it counts on from it; the
    // second press of each pair is a double-click.
    const InputSettings settings = backend().inputSettings();
    const bool counts = m_lastPress && milliseconds - m_lastPress->milliseconds >= 0
        && milliseconds - m_lastPress->milliseconds <= settings.doubleClickMilliseconds
        && std::abs(point.x - m_lastPress->point.x) <= settings.doubleClickDistance
        && std::abs(point.y - m_lastPress->point.y) <= settings.doubleClickDistance;
    m_clickCount = counts ? m_clickCount + 1 : 1;
    m_lastPress = Press{point, milliseconds};
    Control &target = controlAt(point);
    if (m_clickCount % 2 != 0) {
        m_pressed = &target;
        return;
    }
    m_pressed = nullptr;
    FormAccess::dispatch(m_form, target, Event::DblClick);
}

void Surface::release(Point point)
{
    Control *pressed = std::exchange(m_pressed, nullptr);
    if (pressed && &controlAt(point) == pressed)
        FormAccess::dispatch(m_form, *pressed, Event::Click);
}

void Surface::cancelPress()
{
    m_pressed = nullptr;
    m_spaceDown = false;
}

bool Surface::spacePressed(bool autoRepeat)
{
    if (!m_form.isClickableFromKeyboard())
        return false;
    if (!autoRepeat)
        m_spaceDown = true;
    return true;
}

bool Surface::spaceReleased(bool autoRepeat)
{
    if (!m_form.isClickableFromKeyboard())
        return false;
    if (!autoRepeat && std::exchange(m_spaceDown, false))
        FormAccess::dispatch(m_form, m_form, Event::Click);
    return true;
}

void Surface::paint(Painter &painter, const Rect &exposed) const
{
    const FormLayout &layout = m_form.formLayout();
    painter.fill(exposed, layout.hasBackColor ? std::optional<Color>(layout.backColor) : std::nullopt);
    // The window's picture at its own size from the top left.
    if (const Picture &picture = m_form.picture(); !picture.isNull()) {
        const Rect target{0, 0, picture.width(), picture.height()};
        if (const Rect visible = target.intersected(exposed); !visible.isEmpty())
            painter.drawPicture(picture, target, visible);
    }
    // Back to front, so that the first stored lies on top.
    for (std::size_t i = m_windowless.size(); i-- > 0;)
        m_windowless[i]->paint(painter, m_rects[i], exposed);
}

} // namespace forms

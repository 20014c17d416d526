/*
 * Passes the form's requests on to the Qt window it owns and translates rectangles, sizes and
 * fonts between the core's types and Qt's.
 */
#include "windowpeer.h"
#include "fonts.h"
#include "formwindow.h"
#include "qtrect.h"
#include "widgetpeer.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QRegion>

namespace forms::qt {

WindowPeer::WindowPeer(std::unique_ptr<FormWindow> window)
    : m_window(std::move(window))
{
}

WindowPeer::~WindowPeer() = default;

void WindowPeer::show()
{
    m_window->show();
}

void WindowPeer::setFocusOrder(const std::vector<Control *> &order)
{
    m_window->setFocusOrder(order);
}

std::optional<double> WindowPeer::shownOuterHeight() const
{
    // The frame's height counts the title bar and borders, which are only known reliably once the
    // window is shown.
    if (!m_window->isVisible())
        return std::nullopt;
    return m_window->frameGeometry().height();
}

void WindowPeer::end(int status)
{
    m_window->hide();
    // exit() only tells the event loop to return with this status; the code after this call still
    // runs.
    QCoreApplication::exit(status);
}

Size WindowPeer::textSize(std::u16string_view text, const Font *font) const
{
    // With flags 0 line breaks count, so a text of two lines is measured two lines high.
    const QSize size = QFontMetrics(toQFont(font, m_window->font())).size(0, toQString(text));
    return {size.width(), size.height()};
}

bool WindowPeer::isShown() const
{
    return m_window->isVisible();
}

void WindowPeer::invalidate(const Rect &rect)
{
    m_window->update(rect.x, rect.y, rect.width, rect.height);
}

void WindowPeer::repaintNow(const std::vector<Rect> &rects)
{
    QRegion region;
    for (const Rect &rect : rects)
        region += toQRect(rect);
    // Unlike update(), this paints before it returns; one joined region means one paint event
    // instead of one for each rectangle.
    m_window->repaint(region);
}

} // namespace forms::qt

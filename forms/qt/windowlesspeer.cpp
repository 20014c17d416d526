/*
 * Remembers the pixels a window-painted control last covered, so that a move or resize also
 * repaints the place it left.
 */
#include "windowlesspeer.h"
#include "formwindow.h"

#include <QRegion>

namespace forms::qt {

WindowlessPeer::WindowlessPeer(FormWindow &window, Control &control)
    : m_window(window), m_control(control), m_shown(window.pixelRect(control))
{
}

void WindowlessPeer::geometryChanged()
{
    const QRect now = m_window.pixelRect(m_control);
    if (now == m_shown)
        return;
    // The region keeps both rectangles apart, so the space between a distant old and new place is
    // not repainted.
    const QRegion changed = QRegion(m_shown) + QRegion(now);
    m_shown = now;
    m_window.controlChanged(changed);
}

void WindowlessPeer::pictureChanged()
{
    m_shown = m_window.pixelRect(m_control);
    m_window.controlChanged(QRegion(m_shown));
}

} // namespace forms::qt

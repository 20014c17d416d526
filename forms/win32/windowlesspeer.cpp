/*
 * Remembers the pixel rectangle last reported for a control, so that a move can report both the
 * old and the new one.
 */
#include "windowlesspeer.h"
#include "formwindow.h"

namespace forms::win32 {

WindowlessPeer::WindowlessPeer(FormWindow &window, Control &control)
    : m_window(window), m_control(control), m_shown(window.pixelRect(control))
{
}

void WindowlessPeer::geometryChanged()
{
    const RECT now = m_window.pixelRect(m_control);
    if (EqualRect(&now, &m_shown))
        return;
    const RECT before = m_shown;
    m_shown = now;
    m_window.controlChanged(before, now);
}

void WindowlessPeer::pictureChanged()
{
    // Reports even an unchanged rectangle, since a new picture needs painting without any move.
    m_shown = m_window.pixelRect(m_control);
    m_window.controlChanged(m_shown, m_shown);
}

} // namespace forms::win32

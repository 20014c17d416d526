/*
 * Answers the questions of assistive technology about a control that the form's window paints
 * itself. Name and role come from the control's layout, place and visibility from the form's
 * surface, and all are worked out anew at each call. The window is held by a guarded pointer and
 * may go first; the control is a plain reference and must outlive this object.
 */
#include "windowlessaccessible.h"
#include "control.h"
#include "controlclass.h"
#include "form.h"
#include "formaccess.h"
#include "formwindow.h"
#include "layout.h"
#include "qtrect.h"
#include "surface.h"

namespace forms::qt {

namespace {

QString toQString(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), qsizetype(text.size()));
}

} // namespace

WindowlessAccessible::WindowlessAccessible(FormWindow *window, const Control &control)
    : m_window(window), m_control(control)
{
}

bool WindowlessAccessible::isValid() const
{
    // The QPointer turns null when the window is destroyed, which is how Qt learns that this
    // interface is dead.
    return !m_window.isNull();
}

// The control has no object of its own: its window draws it.
QObject *WindowlessAccessible::object() const
{
    return nullptr;
}

QWindow *WindowlessAccessible::window() const
{
    return m_window ? m_window->windowHandle() : nullptr;
}

QAccessibleInterface *WindowlessAccessible::parent() const
{
    return QAccessible::queryAccessibleInterface(m_window.data());
}

QAccessibleInterface *WindowlessAccessible::child(int) const
{
    return nullptr;
}

int WindowlessAccessible::childCount() const
{
    return 0;
}

int WindowlessAccessible::indexOfChild(const QAccessibleInterface *) const
{
    return -1;
}

QAccessibleInterface *WindowlessAccessible::childAt(int, int) const
{
    return nullptr;
}

QString WindowlessAccessible::text(QAccessible::Text type) const
{
    const ControlLayout &layout = m_control.layout();
    // Other kinds of text, such as a description or a value, are answered with an empty string.
    if (type != QAccessible::Name)
        return QString();
    return toQString(accessibleName(layout));
}

void WindowlessAccessible::setText(QAccessible::Text, const QString &)
{
}

QRect WindowlessAccessible::rect() const
{
    if (!m_window)
        return QRect();
    // The surface gives window coordinates; only the corner needs mapping. With the window's
    // inside at (100, 200), a control at (10, 20) is reported at (110, 220), its size unchanged.
    const QRect local = toQRect(FormAccess::surface(m_window->form())->rectOf(m_control));
    return QRect(m_window->mapToGlobal(local.topLeft()), local.size());
}

QAccessible::Role WindowlessAccessible::role() const
{
    return classInfo(m_control.layout().type).role == AccessibleRole::StaticText ? QAccessible::StaticText
                                                                                : QAccessible::Graphic;
}

QAccessible::State WindowlessAccessible::state() const
{
    QAccessible::State state;
    state.readOnly = true;
    // The null test has to come first, since the surface is reached through the window.
    if (!m_window || !FormAccess::surface(m_window->form())->isInSight(m_control, {m_window->width(), m_window->height()})) {
        state.invisible = true;
        state.offscreen = true;
    }
    return state;
}

} // namespace forms::qt

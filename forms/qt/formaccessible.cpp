/*
 * Presents a form's window to assistive technology as one list of children: the child widgets that
 * Qt counts, then the windowless controls. Qt reaches it through the factory, which must be
 * installed before the window's accessible object is first asked for. The constructor registers an
 * object for each windowless control and the destructor removes them, while the child methods
 * translate between list positions and the ids kept. Pressing the window goes through the form's
 * ordinary Click event.
 */
#include "formaccessible.h"
#include "form.h"
#include "formaccess.h"
#include "formwindow.h"
#include "surface.h"
#include "windowlessaccessible.h"

namespace forms::qt {

namespace {

QAccessibleInterface *createFormAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String(FormWindow::staticMetaObject.className()))
        return new FormAccessible(static_cast<FormWindow *>(object));
    return nullptr;
}

} // namespace

FormAccessible::FormAccessible(FormWindow *window)
    : QAccessibleWidget(window, QAccessible::Window)
{
    // The surface's list is read once, here, so its order fixes the child indexes for this
    // object's lifetime.
    for (const Control *control : FormAccess::surface(window->form())->windowless())
        m_windowless << QAccessible::registerAccessibleInterface(new WindowlessAccessible(window, *control));
}

FormAccessible::~FormAccessible()
{
    for (const QAccessible::Id id : m_windowless)
        QAccessible::deleteAccessibleInterface(id);
}

void FormAccessible::installFactory()
{
    static const bool installed = [] {
        QAccessible::installFactory(createFormAccessible);
        return true;
    }();
    Q_UNUSED(installed);
}

FormWindow *FormAccessible::formWindow() const
{
    return static_cast<FormWindow *>(widget());
}

int FormAccessible::childCount() const
{
    return QAccessibleWidget::childCount() + int(m_windowless.size());
}

QAccessibleInterface *FormAccessible::child(int index) const
{
    const int widgets = QAccessibleWidget::childCount();
    if (index < widgets)
        return QAccessibleWidget::child(index);
    // With 3 child widgets and 2 windowless controls, index 4 is the second windowless control and
    // index 5 gives null.
    if (index - widgets < m_windowless.size())
        return QAccessible::accessibleInterface(m_windowless.at(index - widgets));
    return nullptr;
}

int FormAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    const qsizetype windowless = m_windowless.indexOf(QAccessible::uniqueId(const_cast<QAccessibleInterface *>(child)));
    if (windowless >= 0)
        return QAccessibleWidget::childCount() + int(windowless);
    return QAccessibleWidget::indexOfChild(child);
}

QStringList FormAccessible::actionNames() const
{
    QStringList names = QAccessibleWidget::actionNames();
    if (formWindow()->form().isClickableFromKeyboard())
        names.prepend(pressAction());
    return names;
}

void FormAccessible::doAction(const QString &actionName)
{
    Form &form = formWindow()->form();
    // Asked again here, because a client may request an action that was not offered.
    if (actionName == pressAction() && form.isClickableFromKeyboard())
        FormAccess::dispatch(form, form, Event::Click);
    else
        QAccessibleWidget::doAction(actionName);
}

} // namespace forms::qt

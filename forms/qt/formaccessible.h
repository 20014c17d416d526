#ifndef FORMS_FORMACCESSIBLE_H
#define FORMS_FORMACCESSIBLE_H

#include <QAccessibleWidget>
#include <QList>

namespace forms::qt {

class FormWindow;

// What assistive technology sees of a form's window: its child widgets, and
// after them the windowless controls that the window paints itself, each an
// accessible object of its own. A window that Space clicks offers the same
// click as its press action.
class FormAccessible : public QAccessibleWidget
{
public:
    explicit FormAccessible(FormWindow *window);
    ~FormAccessible() override;

    // Makes Qt ask this class for every form window; safe to call again.
    static void installFactory();

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;

private:
    FormWindow *formWindow() const;

    // Front to back, as stored; owned by Qt's registry of accessible objects.
    QList<QAccessible::Id> m_windowless;
};

} // namespace forms::qt

#endif

#ifndef FORMS_WINDOWLESSACCESSIBLE_H
#define FORMS_WINDOWLESSACCESSIBLE_H

#include <QAccessibleInterface>
#include <QPointer>

namespace forms {
class Control;
}

namespace forms::qt {

class FormWindow;

// An image or label as assistive technology sees it: a graphic named by what
// its picture shows, or static text; where it lies now on the screen.
class WindowlessAccessible : public QAccessibleInterface
{
public:
    WindowlessAccessible(FormWindow *window, const Control &control);

    bool isValid() const override;
    QObject *object() const override;
    QWindow *window() const override;

    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;

    QString text(QAccessible::Text type) const override;
    void setText(QAccessible::Text type, const QString &text) override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;

private:
    QPointer<FormWindow> m_window;
    const Control &m_control;
};

} // namespace forms::qt

#endif

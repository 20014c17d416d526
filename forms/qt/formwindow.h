#ifndef FORMS_FORMWINDOW_H
#define FORMS_FORMWINDOW_H

#include <QWidget>

#include <vector>

namespace forms {
class Control;
class Form;
struct WindowRequest;
}

namespace forms::qt {

// The top-level window of a form: it paints the form's surface behind every
// child widget, forwards the mouse and Space to it, and lets the form say
// where Tab moves the focus.
class FormWindow : public QWidget
{
    Q_OBJECT

public:
    FormWindow(Form &form, const WindowRequest &request);

    Form &form() const { return m_form; }

    void setFocusOrder(const std::vector<Control *> &order);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    Form &m_form;
    std::vector<Control *> m_focusOrder;
};

} // namespace forms::qt

#endif

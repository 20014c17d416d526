#ifndef FORMS_FORMWINDOW_H
#define FORMS_FORMWINDOW_H

#include <QWidget>

namespace forms {
class Form;
}

namespace forms::qt {

// The top-level window of a form: it paints the form's surface behind every
// child widget and forwards the mouse and Space to it.
class FormWindow : public QWidget
{
    Q_OBJECT

public:
    explicit FormWindow(Form &form);

    Form &form() const { return m_form; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    Form &m_form;
};

} // namespace forms::qt

#endif

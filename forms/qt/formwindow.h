#ifndef FORMS_FORMWINDOW_H
#define FORMS_FORMWINDOW_H

#include <QElapsedTimer>
#include <QRegion>
#include <QWidget>

namespace forms {
class Control;
class Form;
class Image;
}

namespace forms::qt {

// The top-level window of a form. It paints the window's picture and its
// windowless controls, in their stored order behind every child widget, and
// turns mouse clicks on them into Click events.
class FormWindow : public QWidget
{
    Q_OBJECT

public:
    explicit FormWindow(Form &form);

    Form &form() const { return m_form; }

    // A window without a control that takes the focus takes it itself, so
    // that Space can raise its Click, as a click on no control does.
    void setClickableFromKeyboard();
    bool isClickableFromKeyboard() const;
    void click();

    // The pixel rectangle that a windowless control covers now.
    QRect pixelRect(const Control &control) const;

    // Repaints a changed region: at once, but at most once a display frame,
    // while a handler runs (so that motion inside a handler shows), otherwise
    // at the next paint.
    void controlChanged(const QRegion &region);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    void paintImage(QPainter &painter, const Image &image, const QRect &exposed) const;
    void paintLabel(QPainter &painter, const Control &label) const;
    Control *windowlessAt(const QPoint &position) const;

    Form &m_form;
    Control *m_pressed = nullptr;
    bool m_spacePressed = false;
    QRegion m_pending;
    QElapsedTimer m_lastFrame;
};

} // namespace forms::qt

#endif

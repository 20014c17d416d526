#ifndef FORMS_PICTUREBUTTON_H
#define FORMS_PICTUREBUTTON_H

#include <QIcon>
#include <QPushButton>

namespace forms::qt {

// A push button showing a picture, and a second one while it is held down.
class PictureButton : public QPushButton
{
    Q_OBJECT

public:
    using QPushButton::QPushButton;

    void setPictures(const QIcon &up, const QIcon &down);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void fitIconSize();

    QIcon m_up;
    QIcon m_down;
};

} // namespace forms::qt

#endif

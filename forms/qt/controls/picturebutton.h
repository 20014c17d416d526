#ifndef FORMS_PICTUREBUTTON_H
#define FORMS_PICTUREBUTTON_H

#include "picture.h"

#include <QIcon>
#include <QPushButton>

namespace forms::qt {

// A push button showing a picture, and a second one while it is held down,
// each at its natural size or smaller to fit the face; its hint shows on
// hover without being its tooltip, which screen readers would read again
// after the name it already is.
class PictureButton : public QPushButton
{
    Q_OBJECT

public:
    using QPushButton::QPushButton;

    void setPictures(Picture up, Picture down);
    void setHint(const QString &hint) { m_hint = hint; }

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void fitIconSize();

    Picture m_upPicture;
    Picture m_downPicture;
    QIcon m_up;
    QIcon m_down;
    QString m_hint;
};

} // namespace forms::qt

#endif

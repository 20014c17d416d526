/*
 * Shows a push button whose icon changes while it is held down. Setting the pictures and every
 * resize both fit them to the face and keep the results as icons, so that painting only has to
 * pick one. The hint is kept apart from the widget's tooltip and shown from the tooltip event.
 */
#include "picturebutton.h"
#include "picturescale.h"
#include "qtpicture.h"

#include <QHelpEvent>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QToolTip>

#include <utility>

namespace forms::qt {

void PictureButton::setPictures(Picture up, Picture down)
{
    m_upPicture = std::move(up);
    m_downPicture = std::move(down);
    fitIconSize();
}

bool PictureButton::event(QEvent *event)
{
    if (event->type() != QEvent::ToolTip)
        return QPushButton::event(event);
    // An empty hint also takes down a tip still showing from elsewhere.
    if (m_hint.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), m_hint, this);
    return true;
}

void PictureButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // Only this paint's option changes, so the button's own icon stays the up picture, which also
    // serves when there is no down picture.
    if (isDown() && !m_down.isNull())
        option.icon = m_down;
    painter.drawControl(QStyle::CE_PushButton, option);
}

void PictureButton::resizeEvent(QResizeEvent *event)
{
    QPushButton::resizeEvent(event);
    fitIconSize();
}

void PictureButton::fitIconSize()
{
    // The up picture alone sets the box for both, so without one no icon is made, not even for a
    // down picture.
    if (m_upPicture.isNull())
        return;
    QStyleOptionButton option;
    initStyleOption(&option);
    const QSize room = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this).size();
    const Size natural{m_upPicture.width(), m_upPicture.height()};
    const Size fitted = boxWithin(natural, {room.width(), room.height()});
    const QSize box(fitted.width, fitted.height);
    // The image of the file that the core chooses for the box on this screen.
    const auto iconOf = [&](const Picture &picture) {
        if (picture.isNull())
            return QIcon();
        return QIcon(QPixmap::fromImage(QtPicture::of(picture)->sharpest(box, devicePixelRatioF())));
    };
    m_up = iconOf(m_upPicture);
    m_down = iconOf(m_downPicture);
    setIcon(m_up);
    setIconSize(box);
}

} // namespace forms::qt

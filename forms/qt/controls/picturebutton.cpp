#include "picturebutton.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace forms::qt {

void PictureButton::setPictures(const QIcon &up, const QIcon &down)
{
    m_up = up;
    m_down = down;
    setIcon(up);
    fitIconSize();
}

void PictureButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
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
    // The largest size the picture holds that fits inside the button's face.
    QStyleOptionButton option;
    initStyleOption(&option);
    const QSize room = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this).size();
    QSize best;
    for (const QSize &available : m_up.availableSizes()) {
        if (available.width() <= room.width() && available.height() <= room.height()
            && available.width() * available.height() > best.width() * best.height())
            best = available;
    }
    if (best.isEmpty() && !m_up.availableSizes().isEmpty())
        best = m_up.availableSizes().constLast().boundedTo(room);
    if (!best.isEmpty())
        setIconSize(best);
}

} // namespace forms::qt

#include "qtpainter.h"
#include "fonts.h"
#include "layout.h"
#include "picture.h"
#include "qtpicture.h"
#include "qtrect.h"

#include <QPainter>
#include <QWidget>

#include <cmath>

namespace forms::qt {

QtPainter::QtPainter(QPainter &painter, const QWidget &widget)
    : m_painter(painter), m_widget(widget)
{
}

void QtPainter::fill(const Rect &rect, const std::optional<Color> &color)
{
    m_painter.fillRect(toQRect(rect), color ? QColor(color->red, color->green, color->blue)
                                            : m_widget.palette().window().color());
}

void QtPainter::drawPicture(const Picture &picture, const Rect &target, const Rect &visible)
{
    const QtPicture *data = QtPicture::of(picture);
    if (!data)
        return;
    const qreal ratio = m_widget.devicePixelRatioF();
    QImage source;
    if (target.size() == Size{picture.width(), picture.height()}) {
        // At its own size: of a file with several images, the sharpest for the
        // screen. One of another size than the device pixels it covers is
        // smoothed; one that maps onto them whole stays crisp.
        source = data->sharpest(QSize(picture.width(), picture.height()), ratio);
        const qreal scale = ratio / source.devicePixelRatio();
        m_painter.setRenderHint(QPainter::SmoothPixmapTransform, scale != std::round(scale));
    } else {
        // Stretched: decoded at no more than the device pixels of its box.
        source = data->image((QSizeF(target.width, target.height) * ratio).toSize());
        m_painter.setRenderHint(QPainter::SmoothPixmapTransform);
    }
    if (source.isNull())
        return;
    const SourceRect from = sourceOf({source.width(), source.height()}, target, visible);
    m_painter.drawImage(QRectF(toQRect(visible)), source, QRectF(from.x, from.y, from.width, from.height));
}

void QtPainter::drawText(const Rect &rect, std::u16string_view text, const Font *font)
{
    m_painter.setFont(toQFont(font, m_widget.font()));
    m_painter.setPen(m_widget.palette().windowText().color());
    m_painter.drawText(toQRect(rect), Qt::AlignLeft | Qt::AlignTop,
                       QString::fromUtf16(text.data(), qsizetype(text.size())));
}

void QtPainter::drawFrame(const Rect &rect)
{
    m_painter.setPen(Qt::black);
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawRect(toQRect(rect).adjusted(0, 0, -1, -1));
}

} // namespace forms::qt

#include "formwindow.h"
#include "formaccessible.h"
#include "fonts.h"
#include "form.h"
#include "image.h"
#include "layout.h"
#include "platform.h"
#include "qtpicture.h"
#include "units.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <cmath>

namespace forms::qt {

namespace {

constexpr qint64 FrameNanoseconds = 1'000'000'000 / 60;

QColor toQColor(const Color &color)
{
    return QColor(color.red, color.green, color.blue);
}

bool isWindowless(const Control &control)
{
    const ControlClass type = control.layout().type;
    return type == ControlClass::Image || type == ControlClass::Label;
}

} // namespace

FormWindow::FormWindow(Form &form)
    : m_form(form)
{
    const FormLayout &layout = form.formLayout();
    const double dpi = platform::logicalDpi();
    setWindowTitle(QString::fromUtf16(layout.caption.data(), qsizetype(layout.caption.size())));
    resize(int(twipsToPixels(layout.clientWidth, dpi)), int(twipsToPixels(layout.clientHeight, dpi)));
    setObjectName(QString::fromUtf8(layout.name.data(), qsizetype(layout.name.size())));
    setAttribute(Qt::WA_OpaquePaintEvent);
    FormAccessible::installFactory();
}

void FormWindow::setClickableFromKeyboard()
{
    setFocusPolicy(Qt::StrongFocus);
}

bool FormWindow::isClickableFromKeyboard() const
{
    return focusPolicy() != Qt::NoFocus;
}

void FormWindow::click()
{
    m_form.dispatch(m_form, Event::Click);
}

QRect FormWindow::pixelRect(const Control &control) const
{
    const double dpi = platform::logicalDpi();
    PixelRect rect;
    if (const auto *image = dynamic_cast<const Image *>(&control)) {
        rect = twipsToPixels(image->leftTwips(), image->topTwips(), image->widthTwips(),
                             image->heightTwips(), dpi);
    } else {
        const ControlLayout &layout = control.layout();
        rect = twipsToPixels(layout.left, layout.top, layout.width, layout.height, dpi);
        if (layout.autoSize) {
            const QSize text = QFontMetrics(toQFont(layout.font, font()))
                                   .size(0, QString::fromUtf16(layout.caption.data(),
                                                               qsizetype(layout.caption.size())));
            rect.width = text.width();
            rect.height = text.height();
        }
    }
    return QRect(int(rect.x), int(rect.y), int(rect.width), int(rect.height));
}

void FormWindow::controlChanged(const QRegion &region)
{
    if (!m_form.isDispatching() || !isVisible()) {
        update(region);
        return;
    }
    m_pending += region;
    if (m_lastFrame.isValid() && m_lastFrame.nsecsElapsed() < FrameNanoseconds) {
        update(region); // shown by the frame after, or once the handler returns
        return;
    }
    m_lastFrame.start();
    repaint(m_pending);
    m_pending = QRegion();
}

void FormWindow::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const FormLayout &layout = m_form.formLayout();
    painter.fillRect(event->rect(), layout.hasBackColor ? toQColor(layout.backColor) : palette().window().color());
    if (const QtPicture *picture = QtPicture::of(m_form.picture()))
        painter.drawImage(QPoint(0, 0), picture->sharpest(devicePixelRatioF()));

    const auto &controls = m_form.controls();
    for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
        const Control &control = **it;
        if (const auto *image = dynamic_cast<const Image *>(&control))
            paintImage(painter, *image, event->rect());
        else if (control.layout().type == ControlClass::Label)
            paintLabel(painter, control);
    }
}

void FormWindow::paintImage(QPainter &painter, const Image &image, const QRect &exposed) const
{
    const QRect target = pixelRect(image);
    if (const QtPicture *picture = QtPicture::of(image.Picture.value())) {
        // A stretched picture is decoded at no more than the size of its box.
        const QImage source = image.stretch() ? picture->image(target.size() * devicePixelRatio())
                                              : picture->sharpest(devicePixelRatioF());
        if (!image.stretch()) {
            // An image of another size than the device pixels it covers is
            // smoothed; one that maps onto them whole stays crisp.
            const qreal scale = devicePixelRatioF() / source.devicePixelRatio();
            painter.setRenderHint(QPainter::SmoothPixmapTransform, scale != std::round(scale));
            painter.drawImage(target.topLeft(), source);
        } else if (!target.isEmpty() && !source.isNull()) {
            // Only the visible part is drawn, mapped back onto the picture, so that
            // an enlarged image costs no more than the window it shows through.
            const QRect visible = target & exposed;
            if (!visible.isEmpty()) {
                const double scaleX = double(source.width()) / target.width();
                const double scaleY = double(source.height()) / target.height();
                const QRectF from((visible.x() - target.x()) * scaleX, (visible.y() - target.y()) * scaleY,
                                  visible.width() * scaleX, visible.height() * scaleY);
                painter.setRenderHint(QPainter::SmoothPixmapTransform);
                painter.drawImage(QRectF(visible), source, from);
            }
        }
    }
    if (image.hasBorder() && !target.isEmpty()) {
        painter.setPen(Qt::black);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(target.adjusted(0, 0, -1, -1));
    }
}

void FormWindow::paintLabel(QPainter &painter, const Control &label) const
{
    const ControlLayout &layout = label.layout();
    const QRect rect = pixelRect(label);
    if (layout.hasBackColor)
        painter.fillRect(rect, toQColor(layout.backColor));
    painter.setFont(toQFont(layout.font, font()));
    painter.setPen(palette().windowText().color());
    painter.drawText(rect, Qt::AlignLeft | Qt::AlignTop,
                     QString::fromUtf16(layout.caption.data(), qsizetype(layout.caption.size())));
}

Control *FormWindow::windowlessAt(const QPoint &position) const
{
    for (const auto &control : m_form.controls()) {
        if (isWindowless(*control) && pixelRect(*control).contains(position))
            return control.get();
    }
    return &m_form;
}

void FormWindow::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_pressed = windowlessAt(event->position().toPoint());
}

void FormWindow::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_pressed)
        return;
    Control *released = windowlessAt(event->position().toPoint());
    Control *pressed = std::exchange(m_pressed, nullptr);
    if (released == pressed)
        m_form.dispatch(*released, Event::Click);
}

void FormWindow::keyPressEvent(QKeyEvent *event)
{
    // Space clicks the window as it clicks a button: pressed, then released.
    if (isClickableFromKeyboard() && event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
        m_spacePressed = true;
        return;
    }
    QWidget::keyPressEvent(event);
}

void FormWindow::keyReleaseEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat() && std::exchange(m_spacePressed, false)) {
        click();
        return;
    }
    QWidget::keyReleaseEvent(event);
}

} // namespace forms::qt

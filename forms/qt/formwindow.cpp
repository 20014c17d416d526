#include "formwindow.h"
#include "formaccessible.h"
#include "form.h"
#include "layout.h"
#include "platform.h"
#include "qtpainter.h"
#include "qtrect.h"
#include "surface.h"
#include "units.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace forms::qt {

namespace {

Point pointOf(const QMouseEvent *event)
{
    const QPoint position = event->position().toPoint();
    return {position.x(), position.y()};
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
    if (form.isClickableFromKeyboard())
        setFocusPolicy(Qt::StrongFocus);
    FormAccessible::installFactory();
}

void FormWindow::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    QtPainter surfacePainter(painter, *this);
    m_form.surface()->paint(surfacePainter, fromQRect(event->rect()));
}

void FormWindow::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_form.surface()->press(pointOf(event));
}

void FormWindow::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_form.surface()->press(pointOf(event), true);
}

void FormWindow::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_form.surface()->release(pointOf(event));
}

void FormWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Space || !m_form.surface()->spacePressed(event->isAutoRepeat()))
        QWidget::keyPressEvent(event);
}

void FormWindow::keyReleaseEvent(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Space || !m_form.surface()->spaceReleased(event->isAutoRepeat()))
        QWidget::keyReleaseEvent(event);
}

} // namespace forms::qt

/*
 * Connects a form to a Qt window, leaving drawing and the meaning of presses to the form's
 * surface. Paint, left-button and Space events are translated and handed over, and a Space that
 * the surface declines goes on to QWidget. Tab follows the order given to setFocusOrder, which
 * needs the controls' widgets to exist already. The form is held by reference and must outlive the
 * window.
 */
#include "formwindow.h"
#include "backend.h"
#include "form.h"
#include "formaccess.h"
#include "formaccessible.h"
#include "layout.h"
#include "qtpainter.h"
#include "qtrect.h"
#include "surface.h"
#include "widgetpeer.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace forms::qt {

namespace {

Point pointOf(const QMouseEvent *event)
{
    const QPoint position = event->position().toPoint();
    return {position.x(), position.y()};
}

QWidget *widgetOf(const Control *control)
{
    // The cast is unchecked: a control passed here must have a WidgetPeer, which a timer, for one,
    // does not.
    return static_cast<const WidgetPeer *>(control->peer())->widget();
}

} // namespace

FormWindow::FormWindow(Form &form, const WindowRequest &request)
    : m_form(form)
{
    setWindowTitle(toQString(request.caption));
    resize(request.clientSize.width, request.clientSize.height);
    const std::string_view name = form.formLayout().name;
    setObjectName(QString::fromUtf8(name.data(), qsizetype(name.size())));
    // Qt no longer clears the background before a paint, so the surface has to cover the whole
    // rectangle it is given.
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (request.takesFocus)
        setFocusPolicy(Qt::StrongFocus);
    FormAccessible::installFactory();
}

void FormWindow::setFocusOrder(const std::vector<Control *> &order)
{
    m_focusOrder = order;
    QWidget *previous = nullptr;
    // For A, B and C, A takes the focus, then A is linked to B and B to C; each link builds on the
    // one before.
    for (const Control *control : order) {
        QWidget *widget = widgetOf(control);
        if (previous)
            QWidget::setTabOrder(previous, widget);
        else
            widget->setFocus();
        previous = widget;
    }
}

bool FormWindow::focusNextPrevChild(bool next)
{
    // The focus may lie in a part of a control, such as the text field of a list.
    QWidget *focus = focusWidget();
    // Climbs to the window's direct child, the widget that a peer knows. It ends at null when the
    // window itself has the focus, and Qt's own order then applies.
    while (focus && focus->parentWidget() != this)
        focus = focus->parentWidget();
    const auto current = std::find_if(m_focusOrder.begin(), m_focusOrder.end(),
                                      [focus](const Control *control) { return widgetOf(control) == focus; });
    if (current == m_focusOrder.end())
        return QWidget::focusNextPrevChild(next);
    if (const Control *to = m_form.nextInFocusOrder(*current, !next))
        widgetOf(to)->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    // True even when there is no control to go to, so the focus stays where it is.
    return true;
}

void FormWindow::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    QtPainter surfacePainter(painter, *this);
    FormAccess::surface(m_form)->paint(surfacePainter, fromQRect(event->rect()));
}

// The second press of a double-click comes here too, as Qt's own
// mouseDoubleClickEvent passes it on: the surface counts the presses.
void FormWindow::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        FormAccess::surface(m_form)->press(pointOf(event), std::int64_t(event->timestamp()));
}

void FormWindow::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        FormAccess::surface(m_form)->release(pointOf(event));
}

void FormWindow::keyPressEvent(QKeyEvent *event)
{
    // The surface is asked only about Space, and is told of auto-repeat so that it can tell a held
    // key from a new press.
    if (event->key() != Qt::Key_Space || !FormAccess::surface(m_form)->spacePressed(event->isAutoRepeat()))
        QWidget::keyPressEvent(event);
}

void FormWindow::keyReleaseEvent(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Space || !FormAccess::surface(m_form)->spaceReleased(event->isAutoRepeat()))
        QWidget::keyReleaseEvent(event);
}

} // namespace forms::qt

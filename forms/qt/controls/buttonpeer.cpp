/*
 * Builds the push button from the command button's layout and pictures and gives it to the
 * WidgetPeer base, after which clicks run straight into the core's click().
 */
#include "buttonpeer.h"
#include "commandbutton.h"
#include "layout.h"
#include "picturebutton.h"

namespace forms::qt {

namespace {

PictureButton *makeButton(CommandButton &button, QWidget *window)
{
    const ControlLayout &layout = button.layout();
    auto *widget = new PictureButton(toQString(layout.caption), window);
    widget->setPictures(button.picture(), button.downPicture());
    widget->setHint(toQString(layout.toolTipText));
    // The lambda holds the command button by reference, so the button must outlive the widget.
    QObject::connect(widget, &QPushButton::clicked, widget, [&button] { button.click(); });
    return widget;
}

} // namespace

ButtonPeer::ButtonPeer(CommandButton &button, const PeerRequest &request, QWidget *window)
    : WidgetPeer(makeButton(button, window), button, request)
{
}

} // namespace forms::qt

/*
 * Turns a form into Qt objects. createPeers makes the window first, then a child widget for each
 * button, list and text box and a QTimer for each timer, and returns the window wrapped in the
 * form's peer. Each widget is handed to its control and noted in a local map, from which the tab
 * order is then chained. Clicks, choices and ticks travel the other way, through signal handlers
 * that call the form's dispatch with the control they captured.
 */
#include "controlclass.h"
#include "fileread.h"
#include "dropdownlist.h"
#include "fonts.h"
#include "form.h"
#include "formwindow.h"
#include "layout.h"
#include "picturebutton.h"
#include "platform.h"
#include "qtpicture.h"
#include "units.h"
#include "widgetpeer.h"
#include "windowpeer.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTimer>

#include <map>

namespace forms {

namespace {

QString toQString(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), qsizetype(text.size()));
}

Picture pictureOf(std::string_view resource)
{
    return resource.empty() ? Picture() : resourcePicture(resource);
}

QWidget *createButton(Form &form, Control &control, QWidget *parent)
{
    const ControlLayout &layout = control.layout();
    auto *button = new qt::PictureButton(toQString(layout.caption), parent);
    button->setPictures(pictureOf(layout.picture), pictureOf(layout.downPicture));
    button->setToolTip(toQString(layout.toolTipText));
    button->setAccessibleName(toQString(accessibleName(layout)));
    button->setAccessibleDescription(toQString(layout.description));
    // The handler holds references, so the form and the control must live as long as the button;
    // naming the button as context ends the connection with it.
    QObject::connect(button, &QPushButton::clicked, button, [&form, &control] {
        form.dispatch(control, Event::Click);
    });
    return button;
}

QWidget *createComboBox(Form &form, Control &control, QWidget *parent)
{
    const ControlLayout &layout = control.layout();
    auto *combo = new qt::DropDownList(qt::toQFont(layout.font, parent->font()), parent);
    for (std::u16string_view item : layout.list)
        combo->addItem(toQString(item));
    // Qt selects the first item added to an empty list, so the choice is cleared here. This also
    // empties the edit field, so the stored text has to be set afterwards.
    combo->setCurrentIndex(-1);
    combo->setEditText(toQString(layout.text));
    // The stored text names what the list is for; once an item is chosen,
    // the name keeps telling it, also on the text field that takes the focus.
    combo->setAccessibleName(toQString(accessibleName(layout)));
    combo->lineEdit()->setAccessibleName(toQString(accessibleName(layout)));
    // activated: a choice by the user, with the edit text already the item's.
    QObject::connect(combo, &QComboBox::activated, combo, [&form, &control] {
        form.dispatch(control, Event::Click);
    });
    return combo;
}

QWidget *createTextBox(Control &control, QWidget *parent)
{
    return new QLineEdit(toQString(control.layout().text), parent);
}

void createTimer(Form &form, Control &control, QObject *parent)
{
    const ControlLayout &layout = control.layout();
    auto *timer = new QTimer(parent);
    // Qt's default coarse timers may be off by five percent of the interval, 50 ms in a second;
    // precise ones aim at the millisecond.
    timer->setTimerType(Qt::PreciseTimer);
    timer->setInterval(layout.interval);
    QObject::connect(timer, &QTimer::timeout, timer, [&form, &control] {
        form.dispatch(control, Event::Timer);
    });
    // A QTimer with interval 0 fires on every pass of the event loop, so such a timer stays
    // stopped.
    if (layout.enabled && layout.interval > 0)
        timer->start();
}

// Links neighbours in pairs: of three widgets the first gets the focus, then the first is tied to
// the second and the second to the third. A control missing from the map makes at() throw.
void setFocusOrder(const Form &form, const std::map<const Control *, QWidget *> &widgets)
{
    QWidget *previous = nullptr;
    for (const Control *control : form.focusOrder()) {
        QWidget *widget = widgets.at(control);
        if (previous)
            QWidget::setTabOrder(previous, widget);
        else
            widget->setFocus();
        previous = widget;
    }
}

} // namespace

std::unique_ptr<FormPeer> platform::createPeers(Form &form)
{
    auto window = std::make_unique<qt::FormWindow>(form);
    const double dpi = logicalDpi();
    std::map<const Control *, QWidget *> widgets;

    // Back to front: a child widget created later lies above the earlier ones.
    const auto &controls = form.controls();
    for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
        Control &control = **it;
        const ControlLayout &layout = control.layout();
        QWidget *widget = nullptr;
        switch (layout.type) {
        case ControlClass::CommandButton:
            widget = createButton(form, control, window.get());
            break;
        case ControlClass::ComboBox:
            widget = createComboBox(form, control, window.get());
            break;
        case ControlClass::TextBox:
            widget = createTextBox(control, window.get());
            break;
        case ControlClass::Timer:
            createTimer(form, control, window.get());
            break;
        case ControlClass::Image:
        case ControlClass::Label:
            break; // painted by the window
        }
        // Timers, images and labels get no widget here, so they stay out of the map and must not
        // appear in the focus order.
        if (!widget)
            continue;
        // A twip is 1/1440 inch: at 96 dpi 15 twips make a pixel, so a width of 1500 becomes 100.
        const Rect rect = twipsToPixels(layout.left, layout.top, layout.width, layout.height, dpi);
        widget->setGeometry(rect.x, rect.y, rect.width, rect.height);
        widget->setFont(qt::toQFont(layout.font, widget->font()));
        widget->setObjectName(QString::fromUtf8(layout.name.data(), qsizetype(layout.name.size())));
        control.attach(std::make_unique<qt::WidgetPeer>(widget));
        widgets[&control] = widget;
    }
    setFocusOrder(form, widgets);
    // The system's window is made now, while the window's pictures decode,
    // so that showing it later only has to map it.
    window->winId();
    return std::make_unique<qt::WindowPeer>(std::move(window));
}

// A desktop program reads its files from the local file system.
std::string platform::readFile(std::string_view path, std::uintmax_t maxSize)
{
    return readLocalFile(path, maxSize);
}

double platform::logicalDpi()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // With no screen to ask, 96 dpi is assumed.
    return screen ? screen->logicalDotsPerInchY() : 96.0;
}

} // namespace forms

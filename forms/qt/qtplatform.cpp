#include "fonts.h"
#include "form.h"
#include "formwindow.h"
#include "layout.h"
#include "picturebutton.h"
#include "platform.h"
#include "qtpicture.h"
#include "units.h"
#include "widgetpeer.h"
#include "windowlesspeer.h"
#include "windowpeer.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QScreen>
#include <QTimer>

#include <algorithm>

namespace forms {

namespace {

Q_LOGGING_CATEGORY(eventTrace, "forms.event", QtInfoMsg)
Q_LOGGING_CATEGORY(propertyTrace, "forms.property", QtInfoMsg)

QString toQString(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), qsizetype(text.size()));
}

QIcon iconOf(std::string_view resource)
{
    if (resource.empty())
        return QIcon();
    return qt::QtPicture::of(platform::resourcePicture(resource))->icon();
}

QWidget *createButton(Form &form, Control &control, QWidget *parent)
{
    const ControlLayout &layout = control.layout();
    auto *button = new qt::PictureButton(toQString(layout.caption), parent);
    button->setPictures(iconOf(layout.picture), iconOf(layout.downPicture));
    button->setToolTip(toQString(layout.toolTipText));
    // A button that shows only a picture is named by what it does, where its
    // tooltip tells, else by what the picture shows.
    if (layout.caption.empty())
        button->setAccessibleName(toQString(layout.toolTipText.empty() ? layout.description : layout.toolTipText));
    button->setAccessibleDescription(toQString(layout.description));
    QObject::connect(button, &QPushButton::clicked, button, [&form, &control] {
        form.dispatch(control, Event::Click);
    });
    return button;
}

QWidget *createComboBox(Form &form, Control &control, QWidget *parent)
{
    const ControlLayout &layout = control.layout();
    auto *combo = new QComboBox(parent);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    for (std::u16string_view item : layout.list)
        combo->addItem(toQString(item));
    combo->setCurrentIndex(-1);
    combo->setEditText(toQString(layout.text));
    // The stored text names what the list is for; once an item is chosen,
    // the name keeps telling it, also on the text field that takes the focus.
    combo->setAccessibleName(toQString(layout.text));
    combo->lineEdit()->setAccessibleName(toQString(layout.text));
    // Typing an item's text and leaving the field or pressing Return would
    // otherwise count as choosing that item; only a choice from the list, by
    // mouse or keyboard, is one.
    QObject::disconnect(combo->lineEdit(), &QLineEdit::editingFinished, combo, nullptr);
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
    timer->setTimerType(Qt::PreciseTimer);
    timer->setInterval(layout.interval);
    QObject::connect(timer, &QTimer::timeout, timer, [&form, &control] {
        form.dispatch(control, Event::Timer);
    });
    if (layout.enabled && layout.interval > 0)
        timer->start();
}

void setFocusOrder(std::vector<std::pair<int, QWidget *>> focusable)
{
    std::stable_sort(focusable.begin(), focusable.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    for (std::size_t i = 1; i < focusable.size(); ++i)
        QWidget::setTabOrder(focusable[i - 1].second, focusable[i].second);
    if (!focusable.empty())
        focusable.front().second->setFocus();
}

} // namespace

std::unique_ptr<FormPeer> platform::createPeers(Form &form)
{
    auto window = std::make_unique<qt::FormWindow>(form);
    const double dpi = logicalDpi();
    std::vector<std::pair<int, QWidget *>> focusable;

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
            control.attach(std::make_unique<qt::WindowlessPeer>(*window, control));
            break;
        }
        if (!widget)
            continue;
        const PixelRect rect = twipsToPixels(layout.left, layout.top, layout.width, layout.height, dpi);
        widget->setGeometry(int(rect.x), int(rect.y), int(rect.width), int(rect.height));
        widget->setFont(qt::toQFont(layout.font, widget->font()));
        widget->setObjectName(QString::fromUtf8(layout.name.data(), qsizetype(layout.name.size())));
        control.attach(std::make_unique<qt::WidgetPeer>(widget));
        if (layout.tabIndex >= 0)
            focusable.emplace_back(layout.tabIndex, widget);
    }
    if (focusable.empty())
        window->setClickableFromKeyboard();
    setFocusOrder(std::move(focusable));
    return std::make_unique<qt::WindowPeer>(std::move(window));
}

double platform::logicalDpi()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInchY() : 96.0;
}

bool platform::traceEnabled(TraceChannel channel)
{
    return channel == TraceChannel::Event ? eventTrace().isDebugEnabled() : propertyTrace().isDebugEnabled();
}

void platform::traceLine(TraceChannel channel, std::string_view line)
{
    const QString text = QString::fromUtf8(line.data(), qsizetype(line.size()));
    if (channel == TraceChannel::Event)
        qCDebug(eventTrace).noquote() << text;
    else
        qCDebug(propertyTrace).noquote() << text;
}

} // namespace forms

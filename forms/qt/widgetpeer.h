#ifndef FORMS_WIDGETPEER_H
#define FORMS_WIDGETPEER_H

#include "control.h"

#include <QPointer>
#include <QWidget>

namespace forms::qt {

// The peer of a windowed control: its child widget, which holds the text.
class WidgetPeer : public ControlPeer
{
public:
    explicit WidgetPeer(QWidget *widget);

    QWidget *widget() const { return m_widget; }

    std::u16string text() const override;
    void setText(std::u16string_view text) override;

private:
    QPointer<QWidget> m_widget;
};

} // namespace forms::qt

#endif

#ifndef FORMS_WIDGETPEER_H
#define FORMS_WIDGETPEER_H

#include "control.h"

#include <QPointer>
#include <QWidget>

namespace forms {
struct PeerRequest;
}

namespace forms::qt {

// What the peers of windowed controls share: a child widget of the form's
// window, placed, named and in its font as the window builder asked.
class WidgetPeer : public ControlPeer
{
public:
    WidgetPeer(QWidget *widget, const Control &control, const PeerRequest &request);

    QWidget *widget() const { return m_widget; }

private:
    QPointer<QWidget> m_widget;
};

QString toQString(std::u16string_view text);
std::u16string fromQString(const QString &text);

} // namespace forms::qt

#endif

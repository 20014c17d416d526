#ifndef FORMS_QT_BUTTONPEER_H
#define FORMS_QT_BUTTONPEER_H

#include "widgetpeer.h"

namespace forms {
class CommandButton;
}

namespace forms::qt {

// A command button as a push button, with its pictures as icons.
class ButtonPeer : public WidgetPeer
{
public:
    ButtonPeer(CommandButton &button, const PeerRequest &request, QWidget *window);
};

} // namespace forms::qt

#endif

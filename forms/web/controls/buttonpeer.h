#ifndef FORMS_WEB_BUTTONPEER_H
#define FORMS_WEB_BUTTONPEER_H

#include "elementpeer.h"

namespace forms {
class CommandButton;
struct PeerRequest;
}

namespace forms::web {

// A command button as a button element, with its pictures drawn on its face.
class ButtonPeer : public ElementPeer
{
public:
    ButtonPeer(const CommandButton &button, const PeerRequest &request);
};

} // namespace forms::web

#endif

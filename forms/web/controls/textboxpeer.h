#ifndef FORMS_WEB_TEXTBOXPEER_H
#define FORMS_WEB_TEXTBOXPEER_H

#include "elementpeer.h"

namespace forms {
class TextBox;
struct PeerRequest;
}

namespace forms::web {

// A text box as a text field of the page.
class TextBoxPeer : public ElementPeer
{
public:
    TextBoxPeer(const TextBox &box, const PeerRequest &request);
};

} // namespace forms::web

#endif

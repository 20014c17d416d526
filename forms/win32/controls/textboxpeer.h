#ifndef FORMS_TEXTBOXPEER_H
#define FORMS_TEXTBOXPEER_H

#include "childpeer.h"

namespace forms {
class TextBox;
}

namespace forms::win32 {

// A text box as an edit control.
class TextBoxPeer : public ChildPeer
{
public:
    TextBoxPeer(FormWindow &window, TextBox &box, const PeerRequest &request);
};

} // namespace forms::win32

#endif

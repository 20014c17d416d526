#ifndef FORMS_BUTTONPEER_H
#define FORMS_BUTTONPEER_H

#include "childpeer.h"
#include "win32picture.h"

namespace forms {
class CommandButton;
}

namespace forms::win32 {

// A command button. With a picture alone it draws itself: the image of the
// icon that fits its face, and the down picture while it is held.
class ButtonPeer : public ChildPeer
{
public:
    ButtonPeer(FormWindow &window, CommandButton &button, const PeerRequest &request);

    void command(WORD code) override;
    void drawItem(const DRAWITEMSTRUCT &item) override;

private:
    CommandButton &m_button;
    Bitmap m_up;
    Bitmap m_down;
};

} // namespace forms::win32

#endif

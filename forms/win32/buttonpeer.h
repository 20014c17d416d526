#ifndef FORMS_BUTTONPEER_H
#define FORMS_BUTTONPEER_H

#include "childpeer.h"
#include "win32picture.h"

namespace forms {
class Form;
}

namespace forms::win32 {

// A command button. With a picture it draws itself: the image of the icon
// that fits its face, and the second picture while it is held down.
class ButtonPeer : public ChildPeer
{
public:
    ButtonPeer(Form &form, Control &control, HWND window);

    void command(WORD code) override;
    void drawItem(const DRAWITEMSTRUCT &item) override;

private:
    Form &m_form;
    Control &m_control;
    Bitmap m_up;
    Bitmap m_down;
    bool m_transparent = true;
};

} // namespace forms::win32

#endif

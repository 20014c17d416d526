#ifndef FORMS_WIN32_WINDOWLESSPEER_H
#define FORMS_WIN32_WINDOWLESSPEER_H

#include "control.h"

#include <windows.h>

namespace forms::win32 {

class FormWindow;

// The peer of an image or label: the window paints it, so a change asks the
// window to repaint what the control covered and covers now.
class WindowlessPeer : public ControlPeer
{
public:
    WindowlessPeer(FormWindow &window, Control &control);

    void geometryChanged() override;
    void pictureChanged() override;

private:
    FormWindow &m_window;
    Control &m_control;
    RECT m_shown;
};

} // namespace forms::win32

#endif

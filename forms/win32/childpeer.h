#ifndef FORMS_CHILDPEER_H
#define FORMS_CHILDPEER_H

#include "control.h"

#include <windows.h>

namespace forms::win32 {

// The peer of a windowed control: its child window, which holds the text and
// reports to the form window what the user did to it.
class ChildPeer : public ControlPeer
{
public:
    explicit ChildPeer(HWND window);

    HWND window() const { return m_window; }

    std::u16string text() const override;
    void setText(std::u16string_view text) override;

    // A notification code of WM_COMMAND from this window.
    virtual void command(WORD) {}
    virtual void drawItem(const DRAWITEMSTRUCT &) {}

private:
    HWND m_window;
};

} // namespace forms::win32

#endif

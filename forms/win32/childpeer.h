#ifndef FORMS_CHILDPEER_H
#define FORMS_CHILDPEER_H

#include "control.h"

#include <windows.h>

#include <string>
#include <string_view>

namespace forms {
struct PeerRequest;
}

namespace forms::win32 {

class FormWindow;

// What the peers of windowed controls share: a child window of the form's
// window, placed above the children made before it, in the font the window
// builder asked for, which reports to the form window what the user did.
class ChildPeer : public ControlPeer
{
public:
    // glyphs: every text the control may show, which its font must have.
    ChildPeer(FormWindow &window, const PeerRequest &request, const wchar_t *windowClass, DWORD style,
              DWORD extendedStyle, std::u16string_view text, std::u16string_view glyphs);
    ~ChildPeer() override;

    HWND window() const { return m_window; }

    std::u16string text() const override;
    void setText(std::u16string_view text) override;
    void announce(std::u16string_view text) override;

    // A notification code of WM_COMMAND from this window.
    virtual void command(WORD) {}
    virtual void drawItem(const DRAWITEMSTRUCT &) {}

private:
    static LRESULT CALLBACK accessibleProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                           UINT_PTR id, DWORD_PTR self);

    HWND m_window;
    std::u16string m_accessibleName;
    std::u16string m_accessibleDescription;
};

} // namespace forms::win32

#endif

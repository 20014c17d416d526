#ifndef FORMS_COMBOPEER_H
#define FORMS_COMBOPEER_H

#include "childpeer.h"

namespace forms {
class ComboBox;
}

namespace forms::win32 {

// An editable drop-down list whose choices are the core list's: an item
// chosen from the open list, and Down, Up and the wheel on the closed list,
// which the peer takes from the text field before the control would choose
// on its own. Its text shows from its start, selected only while the list
// has the focus.
class ComboPeer : public ChildPeer
{
public:
    ComboPeer(FormWindow &window, ComboBox &list, const PeerRequest &request);
    ~ComboPeer() override;

    void setText(std::u16string_view text) override;
    void command(WORD code) override;

private:
    static LRESULT CALLBACK inputProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                      DWORD_PTR self);
    bool takeInput(UINT message, WPARAM wParam);
    bool isDropped() const;
    void showFromStart();

    ComboBox &m_list;
    HWND m_edit = nullptr;
};

} // namespace forms::win32

#endif

#include "combopeer.h"
#include "form.h"

#include <string>

namespace forms::win32 {

ComboPeer::ComboPeer(Form &form, Control &control, HWND window)
    : ChildPeer(window), m_form(form), m_control(control)
{
}

void ComboPeer::command(WORD code)
{
    // With the list open, moving through it is no choice yet: the choice is
    // made when the list closes on an item. With the list closed, every change
    // of the selection by the arrow keys is one.
    switch (code) {
    case CBN_DROPDOWN:
        m_dropped = true;
        break;
    case CBN_CLOSEUP:
        m_dropped = false;
        break;
    case CBN_SELENDOK:
        if (m_dropped)
            choose();
        break;
    case CBN_SELCHANGE:
        if (!m_dropped)
            choose();
        break;
    }
}

void ComboPeer::choose()
{
    const LRESULT index = SendMessageW(window(), CB_GETCURSEL, 0, 0);
    if (index == CB_ERR)
        return;
    // The text field shows the item only after the notification; Click reads it now.
    std::wstring item(std::size_t(SendMessageW(window(), CB_GETLBTEXTLEN, WPARAM(index), 0)) + 1, L'\0');
    item.resize(std::size_t(SendMessageW(window(), CB_GETLBTEXT, WPARAM(index), reinterpret_cast<LPARAM>(item.data()))));
    SetWindowTextW(window(), item.c_str());
    m_form.dispatch(m_control, Event::Click);
}

} // namespace forms::win32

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
    // A choice closes the open list on an item, or moves the selection of the
    // closed list with the arrow keys; moving through the open list is none.
    // Depending on how the item was chosen, the change of selection is also
    // reported, before or after: that one is no second choice.
    switch (code) {
    case CBN_DROPDOWN:
        m_dropped = true;
        break;
    case CBN_CLOSEUP:
        m_dropped = false;
        break;
    case CBN_SELENDOK:
        choose();
        break;
    case CBN_SELCHANGE:
        if (!m_dropped && selection() != m_chosen)
            choose();
        break;
    }
}

LRESULT ComboPeer::selection() const
{
    return SendMessageW(window(), CB_GETCURSEL, 0, 0);
}

void ComboPeer::choose()
{
    const LRESULT index = selection();
    if (index == CB_ERR)
        return;
    m_chosen = index;
    // The text field shows the item only after the notification; Click reads it now.
    std::wstring item(std::size_t(SendMessageW(window(), CB_GETLBTEXTLEN, WPARAM(index), 0)) + 1, L'\0');
    item.resize(std::size_t(SendMessageW(window(), CB_GETLBTEXT, WPARAM(index), reinterpret_cast<LPARAM>(item.data()))));
    SetWindowTextW(window(), item.c_str());
    m_form.dispatch(m_control, Event::Click);
}

} // namespace forms::win32

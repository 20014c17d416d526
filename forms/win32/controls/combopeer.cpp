#include "combopeer.h"
#include "backend.h"
#include "combobox.h"
#include "layout.h"
#include "widestring.h"

#include <commctrl.h>
#include <windowsx.h>

#include <string>

namespace forms::win32 {

namespace {

// Room for the open list of a combo box below its text field, in pixels.
constexpr int ListHeight = 160;

PeerRequest withList(PeerRequest request)
{
    request.rect.height += ListHeight;
    return request;
}

std::u16string glyphsOf(const ComboBox &list)
{
    std::u16string glyphs(list.layout().text);
    for (std::u16string_view item : list.items())
        glyphs += item;
    return glyphs;
}

} // namespace

ComboPeer::ComboPeer(FormWindow &window, ComboBox &list, const PeerRequest &request)
    : ChildPeer(window, withList(request), WC_COMBOBOXW, CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL, 0,
                list.layout().text, glyphsOf(list)),
      m_list(list)
{
    for (std::u16string_view item : list.items())
        SendMessageW(this->window(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(toWide(item).c_str()));
    SetWindowTextW(this->window(), toWide(list.layout().text).c_str());
    COMBOBOXINFO parts{};
    parts.cbSize = sizeof parts;
    if (GetComboBoxInfo(this->window(), &parts))
        m_edit = parts.hwndItem;
    // The keys reach the text field, which has the focus; the wheel may reach
    // the list too where the system scrolls what lies under the mouse.
    SetWindowSubclass(this->window(), inputProc, 1, reinterpret_cast<DWORD_PTR>(this));
    if (m_edit)
        SetWindowSubclass(m_edit, inputProc, 1, reinterpret_cast<DWORD_PTR>(this));
    showFromStart();
}

ComboPeer::~ComboPeer()
{
    if (IsWindow(window()))
        RemoveWindowSubclass(window(), inputProc, 1);
    if (m_edit && IsWindow(m_edit))
        RemoveWindowSubclass(m_edit, inputProc, 1);
}

void ComboPeer::setText(std::u16string_view text)
{
    // The selection follows the text, so that the open list starts on it.
    const std::wstring wide = toWide(text);
    const LRESULT item = SendMessageW(window(), CB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>(wide.c_str()));
    SendMessageW(window(), CB_SETCURSEL, item == CB_ERR ? WPARAM(-1) : WPARAM(item), 0);
    SetWindowTextW(window(), wide.c_str());
    showFromStart();
}

void ComboPeer::showFromStart()
{
    if (!m_edit)
        return;
    // Selected whole while the list has the focus, as the list itself selects
    // it, else not at all; either way with the caret, and so the view, at the
    // text's start.
    const WPARAM end = GetFocus() == m_edit ? WPARAM(GetWindowTextLengthW(m_edit)) : 0;
    SendMessageW(m_edit, EM_SETSEL, end, 0);
    SendMessageW(m_edit, EM_SCROLLCARET, 0, 0);
}

void ComboPeer::command(WORD code)
{
    // The open list closed on an item: the user chose it.
    if (code != CBN_SELENDOK)
        return;
    const LRESULT item = SendMessageW(window(), CB_GETCURSEL, 0, 0);
    if (item != CB_ERR)
        m_list.choose(int(item));
}

bool ComboPeer::isDropped() const
{
    return SendMessageW(window(), CB_GETDROPPEDSTATE, 0, 0) != 0;
}

bool ComboPeer::takeInput(UINT message, WPARAM wParam)
{
    // Only keys and the wheel are asked about the open list: the question is
    // itself a message to the list, which passes through here again.
    if (message != WM_KEYDOWN && message != WM_MOUSEWHEEL)
        return false;
    if (isDropped())
        return false; // the open list moves its own highlight
    const bool down = wParam == VK_DOWN || wParam == VK_NEXT;
    const bool up = wParam == VK_UP || wParam == VK_PRIOR;
    if (message == WM_KEYDOWN && (down || up) && GetKeyState(VK_MENU) >= 0 && GetKeyState(VK_CONTROL) >= 0) {
        m_list.step(down ? 1 : -1);
        return true;
    }
    if (message == WM_MOUSEWHEEL) {
        const HWND focus = GetFocus();
        // Rolled towards the user, the delta is negative and the list steps down.
        m_list.wheel(-GET_WHEEL_DELTA_WPARAM(wParam), focus && (focus == m_edit || focus == window()));
        return true;
    }
    return false;
}

LRESULT CALLBACK ComboPeer::inputProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                      DWORD_PTR self)
{
    auto *peer = reinterpret_cast<ComboPeer *>(self);
    if (peer->takeInput(message, wParam))
        return 0;
    if (window == peer->m_edit) {
        // The list selects its whole text as it gains the focus or a choice,
        // with the caret at the end, which scrolls a text a little wider than
        // the field out of sight at its start; the caret goes to the start.
        if (message == EM_SETSEL && wParam == 0 && lParam == -1)
            return DefSubclassProc(window, EM_SETSEL, WPARAM(GetWindowTextLengthW(window)), 0);
        // The selection shows only while the list has the focus; the list
        // itself takes the focus on its way back to the field.
        if (message == WM_KILLFOCUS && reinterpret_cast<HWND>(wParam) != peer->window()) {
            const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
            peer->showFromStart();
            return result;
        }
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

} // namespace forms::win32

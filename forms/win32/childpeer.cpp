#include "childpeer.h"
#include "backend.h"
#include "childaccessible.h"
#include "fonts.h"
#include "formwindow.h"
#include "widestring.h"

#include <commctrl.h>

namespace forms::win32 {

namespace {

// EVENT_OBJECT_LIVEREGIONCHANGED, which the headers give only to programs
// that need Windows 8; older systems ignore it.
constexpr DWORD LiveRegionChanged = 0x8019;

} // namespace

ChildPeer::ChildPeer(FormWindow &window, const PeerRequest &request, const wchar_t *windowClass, DWORD style,
                     DWORD extendedStyle, std::u16string_view text, std::u16string_view glyphs)
{
    const Rect &rect = request.rect;
    m_window = CreateWindowExW(extendedStyle, windowClass, toWide(text).c_str(), WS_CHILD | WS_VISIBLE | WS_TABSTOP | style,
                               rect.x, rect.y, rect.width, rect.height, window.handle(), nullptr,
                               GetModuleHandleW(nullptr), nullptr);
    SetWindowPos(m_window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SetWindowLongPtrW(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    HFONT font = createFont(request.font, glyphs, backend().logicalDpi());
    window.keepFont(font);
    SendMessageW(m_window, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    m_accessibleName = request.accessibleName;
    m_accessibleDescription = request.accessibleDescription;
    SetWindowSubclass(m_window, accessibleProc, 0, reinterpret_cast<DWORD_PTR>(this));
}

ChildPeer::~ChildPeer()
{
    if (IsWindow(m_window))
        RemoveWindowSubclass(m_window, accessibleProc, 0);
}

// The system's own object would name a text box by nothing and a button by
// its window text; the control is named as the window builder asked.
LRESULT CALLBACK ChildPeer::accessibleProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                           DWORD_PTR self)
{
    if (message == WM_GETOBJECT && LONG(lParam) == OBJID_CLIENT) {
        const auto *peer = reinterpret_cast<const ChildPeer *>(self);
        if (const LRESULT result = AccessibleObject::objectResult<ChildAccessible>(
                window, wParam, peer->m_accessibleName, peer->m_accessibleDescription))
            return result;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

std::u16string ChildPeer::text() const
{
    std::wstring text(std::size_t(GetWindowTextLengthW(m_window)) + 1, L'\0');
    text.resize(std::size_t(GetWindowTextW(m_window, text.data(), int(text.size()))));
    return fromWide(text);
}

void ChildPeer::setText(std::u16string_view text)
{
    SetWindowTextW(m_window, toWide(text).c_str());
}

// Told as a change of the control's value, and of a live region for readers
// that follow those, even where the text is the same as before.
void ChildPeer::announce(std::u16string_view)
{
    NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, m_window, OBJID_CLIENT, CHILDID_SELF);
    NotifyWinEvent(LiveRegionChanged, m_window, OBJID_CLIENT, CHILDID_SELF);
}

} // namespace forms::win32

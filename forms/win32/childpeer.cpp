#include "childpeer.h"
#include "backend.h"
#include "fonts.h"
#include "formwindow.h"
#include "widestring.h"

namespace forms::win32 {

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

} // namespace forms::win32

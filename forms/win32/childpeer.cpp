#include "childpeer.h"
#include "widestring.h"

namespace forms::win32 {

ChildPeer::ChildPeer(HWND window)
    : m_window(window)
{
    SetWindowLongPtrW(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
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

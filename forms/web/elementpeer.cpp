#include "elementpeer.h"
#include "pagefunctions.h"
#include "trace.h"

#include <cstdlib>
#include <string_view>

namespace forms::web {

namespace {

// The page's UTF-8, which the browser made from its own UTF-16 and is therefore
// well formed.
std::u16string fromUtf8(std::string_view text)
{
    std::u16string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t c = length == 1 ? lead : lead & (0x3F >> (length - 1));
        for (int k = 1; k < length && i + std::size_t(k) < text.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(text[i + std::size_t(k)]) & 0x3F);
        i += std::size_t(length);
        if (c >= 0x10000) {
            result += char16_t(0xD800 + ((c - 0x10000) >> 10));
            result += char16_t(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            result += char16_t(c);
        }
    }
    return result;
}

} // namespace

ElementPeer::ElementPeer(int index)
    : m_index(index)
{
}

std::u16string ElementPeer::text() const
{
    char *text = forms_web_text(m_index);
    std::u16string result = fromUtf8(text);
    std::free(text);
    return result;
}

void ElementPeer::setText(std::u16string_view text)
{
    forms_web_setText(m_index, toUtf8(text).c_str());
}

} // namespace forms::web

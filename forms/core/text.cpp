/*
 * Converts between UTF-16 and UTF-8 in one pass each, going through whole code points. Malformed
 * input never stops a conversion: U+FFFD takes its place and reading goes on behind it.
 */
#include "text.h"

namespace forms {

std::string toUtf8(std::u16string_view text)
{
    std::string out;
    // Three bytes a unit is the most needed: a surrogate pair takes four bytes for two units.
    out.reserve(text.size() * 3);
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600; the increment consumes the second
        // half.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000)
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        else if (c >= 0xD800 && c < 0xE000)
            c = 0xFFFD; // a lone surrogate has no UTF-8 form
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::u16string fromUtf8(std::string_view text)
{
    std::u16string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // C0 and C1 could only begin overlong forms, and F5 upwards would exceed U+10FFFF, so they
        // get length 0 like stray continuation bytes.
        const int length = lead < 0x80 ? 1 : lead >= 0xC2 && lead < 0xE0 ? 2 : lead >= 0xE0 && lead < 0xF0 ? 3
                         : lead >= 0xF0 && lead < 0xF5                  ? 4
                                                                        : 0;
        char32_t c = length == 1 ? lead : lead & (0x3F >> (length - 1));
        int k = 1;
        for (; k < length && i + std::size_t(k) < text.size(); ++k) {
            const auto next = static_cast<unsigned char>(text[i + std::size_t(k)]);
            if ((next & 0xC0) != 0x80)
                break;
            c = (c << 6) | (next & 0x3F);
        }
        const bool overlong = (length == 3 && c < 0x800) || (length == 4 && (c < 0x10000 || c > 0x10FFFF));
        // Surrogates are refused even when well encoded, since they would enter the result as
        // halves of a pair.
        if (length == 0 || k < length || overlong || (c >= 0xD800 && c < 0xE000)) {
            result += char16_t(0xFFFD);
            // The byte that broke a sequence is not skipped: E4 B8 41 gives one U+FFFD, then "A".
            // At least one byte is consumed, so the loop ends.
            i += std::size_t(length == 0 ? 1 : k);
            continue;
        }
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

} // namespace forms

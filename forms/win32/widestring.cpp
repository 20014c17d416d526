/*
 * Copies text between the two string types unit by unit and by length, so embedded nulls and
 * unpaired surrogates survive.
 */
#include "widestring.h"

#include <windows.h>

namespace forms::win32 {

static_assert(sizeof(wchar_t) == sizeof(char16_t));

std::wstring toWide(std::u16string_view text)
{
    return std::wstring(reinterpret_cast<const wchar_t *>(text.data()), text.size());
}

std::u16string fromWide(std::wstring_view text)
{
    return std::u16string(reinterpret_cast<const char16_t *>(text.data()), text.size());
}

} // namespace forms::win32

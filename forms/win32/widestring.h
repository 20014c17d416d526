#ifndef FORMS_WIDESTRING_H
#define FORMS_WIDESTRING_H

#include <string>
#include <string_view>

namespace forms::win32 {

// Windows' wide strings are UTF-16, as the programs' texts are.
std::wstring toWide(std::u16string_view text);
std::u16string fromWide(std::wstring_view text);

} // namespace forms::win32

#endif

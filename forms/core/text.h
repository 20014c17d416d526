#ifndef FORMS_TEXT_H
#define FORMS_TEXT_H

#include <string>
#include <string_view>

namespace forms {

// The runtime keeps texts as UTF-16, as the layouts store them; toolkits and
// logs take UTF-8. A lone surrogate becomes U+FFFD, as does a byte sequence
// that is no UTF-8.
std::string toUtf8(std::u16string_view text);
std::u16string fromUtf8(std::string_view text);

} // namespace forms

#endif

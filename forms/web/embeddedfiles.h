#ifndef FORMS_WEB_EMBEDDEDFILES_H
#define FORMS_WEB_EMBEDDEDFILES_H

#include <cstddef>
#include <optional>
#include <string_view>

// Called before main by the code that the build writes from a program's
// pictures, one call a file; the bytes stay in the program's own memory.
extern "C" void forms_web_embedFile(const char *name, const unsigned char *bytes, std::size_t size);

namespace forms::web {

// A file embedded in the program under the name its layout gives it.
std::optional<std::string_view> embeddedFile(std::string_view name);

} // namespace forms::web

#endif

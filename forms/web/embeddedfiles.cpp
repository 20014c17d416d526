#include "embeddedfiles.h"

#include <map>

namespace forms::web {

namespace {

// Filled before main, from the constructors of the programs' own objects, so
// it is made on first use rather than at a point in their order.
std::map<std::string_view, std::string_view> &files()
{
    static std::map<std::string_view, std::string_view> embedded;
    return embedded;
}

} // namespace

std::optional<std::string_view> embeddedFile(std::string_view name)
{
    const auto found = files().find(name);
    if (found == files().end())
        return std::nullopt;
    return found->second;
}

} // namespace forms::web

extern "C" void forms_web_embedFile(const char *name, const unsigned char *bytes, std::size_t size)
{
    forms::web::files().insert_or_assign(name, std::string_view(reinterpret_cast<const char *>(bytes), size));
}

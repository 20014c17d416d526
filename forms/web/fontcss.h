#ifndef FORMS_WEB_FONTCSS_H
#define FORMS_WEB_FONTCSS_H

#include <string>

namespace forms {
struct Font;
}

namespace forms::web {

// A layout's font as a CSS font: its weight, its size in points and its face,
// followed by the faces that stand for it; null for the system's default.
std::string fontCss(const Font *font);

} // namespace forms::web

#endif

/*
 * Builds a CSS font value in the order the shorthand demands: weight, size, then faces from the
 * most wanted to the generic sans-serif.
 */
#include "fontcss.h"
#include "fontfaces.h"
#include "layout.h"
#include "text.h"
#include "trace.h"

namespace forms::web {

namespace {

constexpr const char *DefaultFont = "9pt sans-serif";

std::string quoted(std::u16string_view face)
{
    std::string text = "\"";
    for (char c : toUtf8(face)) {
        // A face name is data, never CSS syntax.
        if (c == '"' || c == '\\')
            text += '\\';
        // A quote or backslash gets a backslash before it, so that it cannot end the string early.
        text += c;
    }
    return text + '"';
}

} // namespace

std::string fontCss(const Font *font)
{
    if (!font)
        return DefaultFont;
    std::string css = std::to_string(font->weight) + ' ';
    // A size of zero or less falls back to 9 points, as in the default font.
    css += trace::formatFloat(font->points > 0 ? font->points : 9.0f) + "pt ";
    css += quoted(font->name);
    for (const FaceSubstitutes &substitutes : faceSubstitutes()) {
        if (substitutes.storedName != font->name)
            continue;
        for (std::u16string_view face : substitutes.faces)
            css += ", " + quoted(face);
    }
    return css + ", sans-serif";
}

} // namespace forms::web

#ifndef FORMS_WIN32_FONTS_H
#define FORMS_WIN32_FONTS_H

#include <windows.h>

#include <string_view>

namespace forms {
struct Font;
}

namespace forms::win32 {

// The font of a control, a hint or a report: the layout's face where this
// machine has it, else a face of the same style, else one with every common
// Chinese character; with no font in the layout, the system's message font
// (or, where its face is not installed, the first installed interface face),
// or at its size the first Chinese face with every glyph of the given text
// where the text is Chinese or that face lacks its glyphs. Smoothed with
// ClearType. The caller deletes the font.
HFONT createFont(const Font *font, std::u16string_view text, double dpi);

} // namespace forms::win32

#endif

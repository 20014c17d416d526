#ifndef FORMS_FONTFACES_H
#define FORMS_FONTFACES_H

#include <span>
#include <string_view>

namespace forms {

// The faces that may stand for a face name that layouts store, nearest first,
// where the stored face itself is not installed: the faces of Simplified
// Chinese systems have no namesake on other systems.
struct FaceSubstitutes
{
    std::u16string_view storedName;
    std::span<const std::u16string_view> faces;
};

std::span<const FaceSubstitutes> faceSubstitutes();

// Faces that show Simplified Chinese, for a text that a layout gives no face
// and that needsChineseFace() or the system's face lacks: the system's own
// interface faces first, then those of Linux systems, which the compatibility
// layers also take. The first installed one that has every glyph is taken.
std::span<const std::u16string_view> chineseFaces();

// Proportional faces for Western interface text that a layout gives no face,
// where the system's message font is not installed: a compatibility layer may
// name a face that it lacks and then draw it in a face linked to that name,
// whatever its style. The first installed one is taken.
std::span<const std::u16string_view> interfaceFaces();

// Whether a text holds ideographs, Chinese punctuation or full-width forms,
// which a Western interface face either lacks or borrows, glyph by glyph and
// at other heights, from whatever face the system links to it.
bool needsChineseFace(std::u16string_view text);

} // namespace forms

#endif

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

// Faces that show Simplified Chinese, for a text in the system's face where
// that face lacks its characters; the first installed one is taken.
std::span<const std::u16string_view> chineseFaces();

} // namespace forms

#endif

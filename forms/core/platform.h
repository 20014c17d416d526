#ifndef FORMS_PLATFORM_H
#define FORMS_PLATFORM_H

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace forms {

class Picture;
struct PictureInfo;
struct Size;

// What a backend supplies to the core; each backend defines these once.
namespace platform {

// Decodes the bytes of a picture file, which the core has inspected; raises
// the run-time error when the decoder finds them damaged. shownAt is the size
// in pixels of the picture's first paint, where the core knows it, else empty:
// a backend may decode once for both the check and that paint.
Picture decodePicture(const std::string &name, std::string bytes, const PictureInfo &info, Size shownAt);

// The pictures loaded between these two calls are those of a window being
// made: a backend may check them side by side while the window's controls are
// made. Finishing waits for them all and raises the run-time error of the
// first damaged one, in the order they were loaded.
void beginWindowPictures();
void finishWindowPictures();

} // namespace platform
} // namespace forms

#endif

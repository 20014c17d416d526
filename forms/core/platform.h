#ifndef FORMS_PLATFORM_H
#define FORMS_PLATFORM_H

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace forms {

class Form;
class FormPeer;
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

// The bytes of a picture embedded in the program, by the name its layout
// gives; none when the program carries no such picture.
std::optional<std::string> resourceBytes(std::string_view name);

// The whole of a file that a program names, a relative path taken against
// its current folder; raises the run-time error when the file is missing,
// unreadable or larger than maxSize.
std::string readFile(std::string_view path, std::uintmax_t maxSize);

// Creates the window of a form and the peers of its windowed controls.
std::unique_ptr<FormPeer> createPeers(Form &form);

// The dots per inch at which twips become device-independent pixels.
double logicalDpi();

} // namespace platform
} // namespace forms

#endif

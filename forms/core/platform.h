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
class PictureCodec;

// What a backend supplies to the core; each backend defines these once.
namespace platform {

// The platform's picture decoders, which live as long as the program.
PictureCodec &pictureCodec();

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

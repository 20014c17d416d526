#ifndef FORMS_PLATFORM_H
#define FORMS_PLATFORM_H

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace forms {

class Form;
class FormPeer;
class Picture;
struct PictureInfo;

// What a backend supplies to the core; each backend defines these once.
namespace platform {

// Decodes the bytes of a picture file, which the core has inspected; raises
// the run-time error when the decoder finds them damaged.
Picture decodePicture(const std::string &name, std::string bytes, const PictureInfo &info);

// The bytes of a picture embedded in the program, by the name its layout
// gives; none when the program carries no such picture.
std::optional<std::string> resourceBytes(std::string_view name);

// Creates the window of a form and the peers of its windowed controls.
std::unique_ptr<FormPeer> createPeers(Form &form);

// The dots per inch at which twips become device-independent pixels.
double logicalDpi();

} // namespace platform
} // namespace forms

#endif

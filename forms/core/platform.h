#ifndef FORMS_PLATFORM_H
#define FORMS_PLATFORM_H

#include <memory>
#include <string>
#include <string_view>

namespace forms {

class Form;
class FormPeer;
class Picture;

enum class TraceChannel { Event, Property };

// What a backend supplies to the core; each backend defines these once.
namespace platform {

// Decodes the bytes of a picture file; raises the run-time error when they are no picture.
Picture decodePicture(const std::string &name, const std::string &bytes);

// A picture embedded in the program, by the name its layout gives.
Picture resourcePicture(std::string_view name);

// Creates the window of a form and the peers of all its controls.
std::unique_ptr<FormPeer> createPeers(Form &form);

// The dots per inch at which twips become device-independent pixels.
double logicalDpi();

bool traceEnabled(TraceChannel channel);
void traceLine(TraceChannel channel, std::string_view line);

} // namespace platform
} // namespace forms

#endif

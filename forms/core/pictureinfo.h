#ifndef FORMS_PICTUREINFO_H
#define FORMS_PICTUREINFO_H

#include "picturescale.h"

#include <string>
#include <string_view>
#include <vector>

namespace forms {

// What the bytes of a picture file say before any decoder sees them.
struct PictureInfo
{
    PictureFormat format = PictureFormat::Jpeg;
    std::vector<PictureFrame> frames; // an icon file's every image; one for the others
    int shown = 0;                    // the frame shown at the picture's natural size
};

// Refuses the picture file of the given name with the run-time error: text is
// one of the report's invalid-picture texts.
[[noreturn]] void refusePicture(const char *text, const std::string &name);
// Refuses a picture of a format that no decoder of this system knows.
[[noreturn]] void refuseFormat(std::string_view format, const std::string &name);

// Reads a picture file's headers and refuses, with the run-time error, what
// no backend is to decode: no picture, or one of a format no backend decodes;
// data cut short (a PNG chunk or an icon's image running past the end, a JPEG
// without the end of its scan or with less data than its size needs); and a
// picture whose smallest decode would take more than the memory budget.
// name is the file or resource, for the report.
PictureInfo inspectPicture(const std::string &name, std::string_view bytes);

// An icon file that holds only the given image of an inspected icon file, for
// a decoder that would choose another image of its own accord.
std::string iconWithImage(std::string_view file, int image);

} // namespace forms

#endif

#ifndef FORMS_PICTUREFORMAT_H
#define FORMS_PICTUREFORMAT_H

#include <string_view>

namespace forms {

enum class PictureFormat { Jpeg, Png, Gif, Bmp, Ico, WebP, Tiff };

// What every backend needs to know of a picture format, one row a format.
struct PictureFormatRow
{
    PictureFormat format;
    std::string_view name;     // as users know it: "JPEG", "WebP"
    std::string_view mimeType; // what a platform's codecs are registered under
    // Decoders give eighths of each side of a JPEG, of the others only the
    // whole: the least memory a decode can take.
    int scaleSteps;
    bool transparent; // whether its pixels may carry a mask or an alpha channel
};

const PictureFormatRow &formatRow(PictureFormat format);

inline std::string_view formatName(PictureFormat format)
{
    return formatRow(format).name;
}

} // namespace forms

#endif

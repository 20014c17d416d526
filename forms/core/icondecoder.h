#ifndef FORMS_ICONDECODER_H
#define FORMS_ICONDECODER_H

#include "geometry.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace forms {

// How decoding an image of an icon file ended.
enum class IconOutcome {
    Decoded,
    Unsupported, // left to the platform's decoder, which also judges it
};

// One image of an icon file, stored as icons usually store it: an
// uncompressed bitmap of 1, 4, 8, 24 or 32 bits a pixel, with its mask, the
// size its directory entry gives. Pixels top down, premultiplied 0xAARRGGBB,
// transparent where the mask says so or, in a 32-bit image that has any
// alpha, as its alpha says. Anything else (an image stored as PNG, a
// compressed bitmap, a bitmap at odds with the directory or cut short) is
// Unsupported.
IconOutcome decodeIconImage(std::string_view file, int image, std::vector<std::uint32_t> &pixels, Size &size);

} // namespace forms

#endif

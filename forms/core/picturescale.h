#ifndef FORMS_PICTURESCALE_H
#define FORMS_PICTURESCALE_H

#include "geometry.h"
#include "pictureformat.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace forms {

// The most memory that the pixels of one picture may take, once decoded at
// the smallest scale its decoder can give.
constexpr std::int64_t PictureMemoryBudget = 256 * 1024 * 1024;

// One image of a picture file as its header tells it: its size in pixels,
// and its colour depth where the file tells it before decoding (icons do),
// else 0.
struct PictureFrame
{
    int width = 0;
    int height = 0;
    int depth = 0;
};

// Which image of a file to show in a box of the given size on a screen of the
// given device pixel ratio, the one rule of every backend: the smallest image
// that covers every device pixel of the box, else the largest; between images
// of one size, the one of more colours, then the first.
int chooseFrame(const std::vector<PictureFrame> &frames, Size box, double deviceScale);

// The box a picture shown at its own size takes in a room no larger than the
// given one: its natural size, shrunk in its own proportions where it would
// not fit.
Size boxWithin(Size natural, Size room);

// The size at which loading decodes the images of a picture that are not
// shown, to find a damaged one at once however large it is: at most 64
// pixels a side, in the image's own proportions.
Size checkSize(const PictureFrame &frame);

// The size a decoder gives of a picture of the given natural size for a box of
// the given size in device pixels: a JPEG at the smallest eighth of each side
// that covers the box, any other picture at the box within its natural size.
// An empty box asks for the smallest decode.
Size decodeSize(PictureFormat format, Size natural, Size box);

// Of a decoder that scales by n/steps, the least n whose decode of a picture of
// the given natural size covers the box, each side rounded up as the JPEG
// library rounds it; steps when none does.
int scaleNumerator(Size natural, Size box, int steps);

// Whether the pixels of a decode of the given size fit the memory a picture may take.
bool withinBudget(Size decode);

// Whether a box needs a new decode of the shown image: a decode serves every
// box it covers, up to the picture's natural size. Else the size of the
// decode that covers the box, where it fits the memory a picture may take;
// none where it does not, and the decode kept is stretched.
std::optional<Size> sharperDecode(PictureFormat format, Size natural, Size kept, Size box);

// A box's size in device pixels.
Size devicePixels(Size box, double deviceScale);

// The size at which loading decodes the shown image: for the box of its first
// paint where that is known, within the memory budget, else the smallest.
Size loadSize(PictureFormat format, Size natural, Size box, double deviceScale);

} // namespace forms

#endif

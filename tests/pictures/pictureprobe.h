#ifndef PICTUREPROBE_H
#define PICTUREPROBE_H

#include <cstdint>
#include <functional>
#include <vector>

namespace forms {
class Picture;
}

// What a backend's probe does with a loaded picture: draws it stretched over
// a box of the given size filled with the background colour (0xRRGGBB), as
// the backend paints a picture, and gives the box's pixels as 8-bit RGB rows.
using DrawPicture = std::function<std::vector<std::uint8_t>(const forms::Picture &picture, int width, int height,
                                                            std::uint32_t background)>;

// Answers the requests of the corpus test (tests/pictures/corpus.py) on
// standard input, loading each file as a program's LoadPicture does.
int runPictureProbe(const DrawPicture &draw);

#endif

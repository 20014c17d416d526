#ifndef GREYPIXELS_H
#define GREYPIXELS_H

#include "forms/geometry.h"

#include <cstdint>
#include <vector>

// Opaque grey pixels, as the scalers take them, made from their levels, and
// the levels read back.
inline std::uint32_t grey(int level)
{
    return 0xFF000000u | std::uint32_t(level) * 0x010101u;
}

inline std::vector<std::uint32_t> greys(const std::vector<int> &levels)
{
    std::vector<std::uint32_t> pixels;
    for (const int level : levels)
        pixels.push_back(grey(level));
    return pixels;
}

// A picture whose level at each pixel a function of its column and row gives.
template <class Level>
std::vector<std::uint32_t> greyPicture(forms::Size size, Level level)
{
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < size.height; ++y) {
        for (int x = 0; x < size.width; ++x)
            pixels.push_back(grey(level(x, y)));
    }
    return pixels;
}

inline std::vector<int> levelsOf(const std::vector<std::uint32_t> &pixels)
{
    std::vector<int> levels;
    for (const std::uint32_t pixel : pixels)
        levels.push_back(int(pixel & 0xFF));
    return levels;
}

#endif

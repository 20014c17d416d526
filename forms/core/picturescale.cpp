/*
 * Works out, with arithmetic on sizes alone, which image of a picture file to show and how large
 * to decode it. loadSize gives the first decode and sharperDecode a later, larger one; both take
 * their size from decodeSize, which leaves formats that scale in steps to scaleNumerator, and both
 * test it with withinBudget. No state is kept between calls.
 */
#include "picturescale.h"

#include <algorithm>
#include <cmath>

namespace forms {

namespace {

constexpr std::int64_t BytesPerPixel = 4;

bool covers(const PictureFrame &frame, Size wanted)
{
    return frame.width >= wanted.width && frame.height >= wanted.height;
}

std::int64_t area(const PictureFrame &frame)
{
    return std::int64_t(frame.width) * frame.height;
}

// A side scaled by numerator/steps, rounded up as the JPEG decoder rounds it.
int scaledSide(int side, int numerator, int steps)
{
    // The product is taken in 64 bits, as a long side times the numerator can pass the range of
    // int. Adding steps - 1 rounds up: 100 at 3/8 is 307 / 8, so 38.
    return int((std::int64_t(side) * numerator + steps - 1) / steps);
}

} // namespace

int chooseFrame(const std::vector<PictureFrame> &frames, Size box, double deviceScale)
{
    // Rounded up, so that a pixel the box only partly fills must be covered too: 15 at a ratio of
    // 1.5 asks for 23.
    const Size wanted{int(std::ceil(box.width * deviceScale)), int(std::ceil(box.height * deviceScale))};
    const auto better = [wanted](const PictureFrame &a, const PictureFrame &b) {
        const bool aCovers = covers(a, wanted);
        if (aCovers != covers(b, wanted))
            return aCovers;
        if (area(a) != area(b))
            return aCovers ? area(a) < area(b) : area(a) > area(b);
        return a.depth > b.depth;
    };
    // The first frame is the answer until a strictly better one comes, which keeps the earlier of
    // two equals. An empty list also gives 0, so a caller must check for frames before it uses the
    // index.
    int chosen = 0;
    for (int frame = 1; frame < int(frames.size()); ++frame) {
        if (better(frames[std::size_t(frame)], frames[std::size_t(chosen)]))
            chosen = frame;
    }
    return chosen;
}

Size boxWithin(Size natural, Size room)
{
    if (natural.width <= room.width && natural.height <= room.height)
        return natural;
    // The tighter side sets the scale for both. The floor of 1 keeps a thin picture from
    // vanishing: 1000 by 5 in a room of 64 by 64 has a height of 0.32, which becomes 1.
    const double scale = std::min(double(room.width) / natural.width, double(room.height) / natural.height);
    return {std::max(1, int(natural.width * scale)), std::max(1, int(natural.height * scale))};
}

Size checkSize(const PictureFrame &frame)
{
    constexpr int CheckSide = 64;
    return boxWithin({frame.width, frame.height}, {CheckSide, CheckSide});
}

Size decodeSize(PictureFormat format, Size natural, Size box)
{
    const int steps = formatRow(format).scaleSteps;
    if (steps == 1)
        return box.width > 0 && box.height > 0 ? Size{std::min(box.width, natural.width),
                                                      std::min(box.height, natural.height)}
                                               : natural;
    const int numerator = scaleNumerator(natural, box, steps);
    return {scaledSide(natural.width, numerator, steps), scaledSide(natural.height, numerator, steps)};
}

int scaleNumerator(Size natural, Size box, int steps)
{
    // For 1000 by 800, a box of 300 by 200 and 8 steps, 1 gives 125 by 100, 2 gives 250 by 200,
    // and 3 gives 375 by 300, the first to cover both sides.
    int numerator = 1;
    while (numerator < steps
           && (scaledSide(natural.width, numerator, steps) < box.width
               || scaledSide(natural.height, numerator, steps) < box.height))
        ++numerator;
    return numerator;
}

bool withinBudget(Size decode)
{
    // Sides of up to 31 bits each: their product fits, four times it may not.
    return std::int64_t(decode.width) * decode.height <= PictureMemoryBudget / BytesPerPixel;
}

std::optional<Size> sharperDecode(PictureFormat format, Size natural, Size kept, Size box)
{
    // Capped at the natural size, since no decode has more detail: once the full size is kept, a
    // still larger box asks for nothing new.
    const Size wanted = box.width > 0 && box.height > 0
        ? Size{std::min(box.width, natural.width), std::min(box.height, natural.height)}
        : natural;
    if (kept.width >= wanted.width && kept.height >= wanted.height)
        return std::nullopt;
    const Size decode = decodeSize(format, natural, wanted);
    if (!withinBudget(decode))
        return std::nullopt;
    return decode;
}

Size devicePixels(Size box, double deviceScale)
{
    // Rounded to the nearest pixel, unlike in chooseFrame: 11 at a ratio of 1.3 is 14 here and 15
    // there.
    return {int(std::lround(box.width * deviceScale)), int(std::lround(box.height * deviceScale))};
}

Size loadSize(PictureFormat format, Size natural, Size box, double deviceScale)
{
    const Size device = devicePixels(box, deviceScale);
    const Size decode = decodeSize(format, natural, device);
    // An unknown box and one too costly to decode end alike, with the decode for an empty box,
    // which is returned without a budget test of its own.
    if (device.width <= 0 || device.height <= 0 || !withinBudget(decode))
        return decodeSize(format, natural, Size{});
    return decode;
}

} // namespace forms

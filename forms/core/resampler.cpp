#include "resampler.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace forms {

namespace {

// The source pixels that make one pixel of a side, and their weights.
struct Taps
{
    int first = 0;
    std::vector<float> weights;
};

std::vector<Taps> tapsOf(int from, int to)
{
    const double scale = double(from) / to;
    const double support = std::max(1.0, scale);
    std::vector<Taps> taps(static_cast<std::size_t>(to));
    for (int x = 0; x < to; ++x) {
        // Pixel centres lie half a pixel in, on both sides.
        const double centre = (x + 0.5) * scale;
        const int first = std::max(0, int(std::floor(centre - support)));
        const int last = std::min(from, int(std::ceil(centre + support)));
        Taps &tap = taps[std::size_t(x)];
        tap.first = first;
        double sum = 0;
        for (int j = first; j < last; ++j) {
            const double weight = std::max(0.0, 1.0 - std::abs((j + 0.5 - centre) / support));
            tap.weights.push_back(float(weight));
            sum += weight;
        }
        if (sum <= 0) {
            tap.first = std::clamp(int(centre), 0, from - 1);
            tap.weights = {1.0f};
            continue;
        }
        for (float &weight : tap.weights)
            weight = float(weight / sum);
    }
    return taps;
}

using Channels = std::array<float, 4>;

// A channel's sum, never negative, rounded half away from zero as
// std::lround would, without the library call that it is on some platforms:
// in double, adding the half to a float is exact.
std::uint32_t roundedChannel(float sum)
{
    return std::uint32_t(std::min(int(double(sum) + 0.5), 255));
}

} // namespace

std::vector<std::uint32_t> resample(const std::uint32_t *pixels, Size from, Size to)
{
    std::vector<std::uint32_t> result(std::size_t(to.width) * std::size_t(to.height));
    if (from.width <= 0 || from.height <= 0 || to.width <= 0 || to.height <= 0)
        return result;
    const std::vector<Taps> across = tapsOf(from.width, to.width);
    const std::vector<Taps> down = tapsOf(from.height, to.height);

    // Across first, into rows of the new width and the old height.
    std::vector<Channels> rows(std::size_t(to.width) * std::size_t(from.height));
    for (int y = 0; y < from.height; ++y) {
        const std::uint32_t *source = pixels + std::size_t(y) * std::size_t(from.width);
        Channels *target = rows.data() + std::size_t(y) * std::size_t(to.width);
        for (int x = 0; x < to.width; ++x) {
            const Taps &tap = across[std::size_t(x)];
            Channels sum{};
            for (std::size_t i = 0; i < tap.weights.size(); ++i) {
                const std::uint32_t pixel = source[std::size_t(tap.first) + i];
                for (int channel = 0; channel < 4; ++channel)
                    sum[std::size_t(channel)] += tap.weights[i] * float((pixel >> (8 * channel)) & 0xFF);
            }
            target[x] = sum;
        }
    }
    // Then down, rounding each channel back to 8 bits.
    for (int y = 0; y < to.height; ++y) {
        const Taps &tap = down[std::size_t(y)];
        std::uint32_t *target = result.data() + std::size_t(y) * std::size_t(to.width);
        for (int x = 0; x < to.width; ++x) {
            Channels sum{};
            for (std::size_t i = 0; i < tap.weights.size(); ++i) {
                const Channels &row = rows[(std::size_t(tap.first) + i) * std::size_t(to.width) + std::size_t(x)];
                for (std::size_t channel = 0; channel < 4; ++channel)
                    sum[channel] += tap.weights[i] * row[channel];
            }
            std::uint32_t pixel = 0;
            for (std::size_t channel = 0; channel < 4; ++channel)
                pixel |= roundedChannel(sum[channel]) << (8 * channel);
            target[x] = pixel;
        }
    }
    return result;
}

} // namespace forms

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

// The rows of the picture scaled across, made as the rows of the result take
// them and kept while the next rows may take them again: a few rows of the
// new width rather than the whole picture, which for a large one would be
// tens of megabytes to fill before the first row of the result.
class AcrossRows
{
public:
    AcrossRows(const std::uint32_t *pixels, Size from, int width, std::size_t kept)
        : m_pixels(pixels),
          m_width(std::size_t(width)),
          m_taps(tapsOf(from.width, width)),
          m_source(std::size_t(from.width)),
          m_rows(kept * m_width),
          m_rowInSlot(kept, -1)
    {
    }

    const Channels *row(int y)
    {
        const std::size_t slot = std::size_t(y) % m_rowInSlot.size();
        Channels *target = m_rows.data() + slot * m_width;
        if (m_rowInSlot[slot] != y) {
            scale(y, target);
            m_rowInSlot[slot] = y;
        }
        return target;
    }

private:
    void scale(int y, Channels *target)
    {
        // Each source pixel is taken apart into channels once, not once a tap.
        const std::uint32_t *row = m_pixels + std::size_t(y) * m_source.size();
        for (std::size_t x = 0; x < m_source.size(); ++x) {
            for (std::size_t channel = 0; channel < 4; ++channel)
                m_source[x][channel] = float((row[x] >> (8 * channel)) & 0xFF);
        }
        for (std::size_t x = 0; x < m_width; ++x) {
            const Taps &tap = m_taps[x];
            Channels sum{};
            for (std::size_t i = 0; i < tap.weights.size(); ++i) {
                const Channels &pixel = m_source[std::size_t(tap.first) + i];
                for (std::size_t channel = 0; channel < 4; ++channel)
                    sum[channel] += tap.weights[i] * pixel[channel];
            }
            target[x] = sum;
        }
    }

    const std::uint32_t *m_pixels;
    std::size_t m_width;
    std::vector<Taps> m_taps;
    std::vector<Channels> m_source;
    std::vector<Channels> m_rows;
    std::vector<int> m_rowInSlot;
};

} // namespace

std::vector<std::uint32_t> resample(const std::uint32_t *pixels, Size from, Size to)
{
    std::vector<std::uint32_t> result(std::size_t(to.width) * std::size_t(to.height));
    if (from.width <= 0 || from.height <= 0 || to.width <= 0 || to.height <= 0)
        return result;
    // Across first, then down, a whole row of sums a tap, rounding each
    // channel back to 8 bits.
    const std::vector<Taps> down = tapsOf(from.height, to.height);
    std::size_t kept = 1;
    for (const Taps &tap : down)
        kept = std::max(kept, tap.weights.size());
    AcrossRows across(pixels, from, to.width, kept);
    std::vector<Channels> sums(std::size_t(to.width));
    for (int y = 0; y < to.height; ++y) {
        const Taps &tap = down[std::size_t(y)];
        std::fill(sums.begin(), sums.end(), Channels{});
        for (std::size_t i = 0; i < tap.weights.size(); ++i) {
            const Channels *row = across.row(tap.first + int(i));
            for (std::size_t x = 0; x < sums.size(); ++x) {
                for (std::size_t channel = 0; channel < 4; ++channel)
                    sums[x][channel] += tap.weights[i] * row[x][channel];
            }
        }
        std::uint32_t *target = result.data() + std::size_t(y) * std::size_t(to.width);
        for (std::size_t x = 0; x < sums.size(); ++x) {
            std::uint32_t pixel = 0;
            for (std::size_t channel = 0; channel < 4; ++channel)
                pixel |= roundedChannel(sums[x][channel]) << (8 * channel);
            target[x] = pixel;
        }
    }
    return result;
}

} // namespace forms

#include "forms/core/resampler.h"
#include "forms/core/rowshrinker.h"
#include "greypixels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// The picture shrunk as a decoder hands its rows over, a band at a time.
std::vector<std::uint32_t> shrink(const std::vector<std::uint32_t> &pixels, forms::Size from, forms::Size to,
                                  int band)
{
    forms::RowShrinker shrinker(from, to);
    for (int y = 0; y < from.height; y += band)
        shrinker.addRows(pixels.data() + std::size_t(y) * std::size_t(from.width), std::min(band, from.height - y));
    return shrinker.finish();
}

// Blocks of 8 x 8 come out as their averages, as a decoder's eighth gives them,
// and a side that is no multiple of the block gives its leftover pixels to
// the last block, rather than a pixel of its own or none.
struct BlockCase
{
    const char *tag;
    forms::Size from;
    forms::Size to;
    std::vector<int> levels;
};

class RowShrinkerBlocks : public testing::TestWithParam<BlockCase>
{
};

TEST_P(RowShrinkerBlocks, AverageEachBlock)
{
    const BlockCase &sample = GetParam();
    // The level is the source column's number, so each average tells which
    // columns a block took; rows alike.
    const auto pixels = greyPicture(sample.from, [](int x, int) { return x; });
    EXPECT_EQ(levelsOf(shrink(pixels, sample.from, sample.to, 3)), sample.levels);
}

INSTANTIATE_TEST_SUITE_P(
    RowShrinker, RowShrinkerBlocks,
    testing::Values(BlockCase{"eighths", {32, 8}, {4, 1}, {4, 12, 20, 28}},
                    // 10 / 3: blocks of 3, the last of 4 columns (6..9), rounded half up.
                    BlockCase{"leftover_joins_the_last_block", {10, 2}, {3, 1}, {1, 4, 8}},
                    BlockCase{"one_pixel", {9, 7}, {1, 1}, {4}}),
    [](const testing::TestParamInfo<BlockCase> &info) { return std::string(info.param.tag); });

// However the caller cuts the picture into bands, the result is the same, and
// where no whole block fits a new pixel the resampler alone scales it.
struct BandCase
{
    const char *tag;
    forms::Size from;
    forms::Size to;
};

class RowShrinkerBands : public testing::TestWithParam<BandCase>
{
};

TEST_P(RowShrinkerBands, GiveTheSamePicture)
{
    const BandCase &sample = GetParam();
    const auto pixels = greyPicture(sample.from, [](int x, int y) { return (x * 7 + y * 13) % 256; });
    forms::RowShrinker shrinker(sample.from, sample.to);
    const auto whole = shrink(pixels, sample.from, sample.to, sample.from.height);
    EXPECT_EQ(whole.size(), std::size_t(sample.to.width) * std::size_t(sample.to.height));
    for (const int band : {1, 5, shrinker.bandRows()})
        EXPECT_EQ(shrink(pixels, sample.from, sample.to, band), whole) << "in bands of " << band;
}

INSTANTIATE_TEST_SUITE_P(
    RowShrinker, RowShrinkerBands,
    testing::Values(BandCase{"large_reduction", {400, 300}, {13, 13}},
                    BandCase{"uneven_sides", {301, 97}, {37, 11}},
                    BandCase{"less_than_halving", {50, 40}, {30, 30}},
                    BandCase{"enlarging", {5, 4}, {12, 9}},
                    BandCase{"same_size", {6, 5}, {6, 5}}),
    [](const testing::TestParamInfo<BandCase> &info) { return std::string(info.param.tag); });

// Rows that never came leave no picture rather than a part of one of the
// wrong size.
TEST(RowShrinker, MissingRowsGiveNoPicture)
{
    const forms::Size from{40, 30};
    const auto pixels = greyPicture(from, [](int x, int) { return x; });
    for (const forms::Size to : {forms::Size{40, 30}, forms::Size{5, 5}}) {
        forms::RowShrinker shrinker(from, to);
        shrinker.addRows(pixels.data(), from.height - 1);
        EXPECT_TRUE(shrinker.finish().empty()) << to.width << " x " << to.height;
    }
}

TEST(RowShrinker, LessThanHalvingIsTheResamplersAlone)
{
    const forms::Size from{50, 40};
    const forms::Size to{30, 30};
    const auto pixels = greyPicture(from, [](int x, int y) { return (x * 5 + y * 3) % 256; });
    EXPECT_EQ(shrink(pixels, from, to, 7), forms::resample(pixels.data(), from, to));
}

// The channels are averaged apart, alpha with the colours multiplied into it,
// so no pixel comes out brighter than its alpha allows.
TEST(RowShrinker, KeepsPremultipliedPixelsValid)
{
    const forms::Size from{40, 40};
    std::vector<std::uint32_t> pixels;
    for (int i = 0; i < 40 * 40; ++i)
        pixels.push_back(i % 3 == 0 ? 0x00000000u : i % 3 == 1 ? 0xFFFF8040u : 0x80804020u);
    for (const std::uint32_t pixel : shrink(pixels, from, {7, 5}, 9)) {
        const std::uint32_t alpha = pixel >> 24;
        for (int channel = 0; channel < 3; ++channel)
            EXPECT_LE((pixel >> (8 * channel)) & 0xFF, alpha);
    }
}

} // namespace

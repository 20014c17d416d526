#include "forms/core/resampler.h"
#include "greypixels.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

struct ResampleCase
{
    const char *tag;
    std::vector<int> from;
    std::vector<int> to; // the levels wanted, as many as the new width
};

class ResampleTest : public testing::TestWithParam<ResampleCase>
{
};

// Across a row and, turned on its side, down a column alike.
TEST_P(ResampleTest, ScalesSmoothly)
{
    const ResampleCase &sample = GetParam();
    const std::vector<std::uint32_t> row = greys(sample.from);
    const int from = int(sample.from.size());
    const int to = int(sample.to.size());
    EXPECT_EQ(levelsOf(forms::resample(row.data(), {from, 1}, {to, 1})), sample.to);
    EXPECT_EQ(levelsOf(forms::resample(row.data(), {1, from}, {1, to})), sample.to);
}

INSTANTIATE_TEST_SUITE_P(
    Resampler, ResampleTest,
    testing::Values(
        // A hard-edged scaler would give 0, 0, 255, 255.
        ResampleCase{"enlarging_blends_neighbours", {0, 255}, {0, 64, 191, 255}},
        ResampleCase{"enlarging_a_gradient_keeps_it_even", {0, 128, 255}, {0, 32, 96, 160, 223, 255}},
        ResampleCase{"shrinking_weighs_the_pixels_under_each", {0, 0, 255, 255}, {36, 219}},
        ResampleCase{"shrinking_a_checked_row_to_one_grey", {0, 255, 0, 255, 0, 255, 0, 255}, {128}},
        ResampleCase{"one_colour_stays_that_colour", {90, 90, 90}, {90, 90, 90, 90, 90, 90, 90}},
        ResampleCase{"the_same_size_changes_nothing", {3, 200, 17}, {3, 200, 17}}),
    [](const testing::TestParamInfo<ResampleCase> &info) { return std::string(info.param.tag); });

// Alpha is scaled with the colours it was multiplied into, so that no pixel
// comes out brighter than its alpha allows.
TEST(Resampler, KeepsPremultipliedPixelsValid)
{
    const std::vector<std::uint32_t> pixels = {0x00000000u, 0xFFFF8040u, 0x80804020u, 0x00000000u};
    for (const std::uint32_t pixel : forms::resample(pixels.data(), {2, 2}, {5, 3})) {
        const std::uint32_t alpha = pixel >> 24;
        for (int channel = 0; channel < 3; ++channel)
            EXPECT_LE((pixel >> (8 * channel)) & 0xFF, alpha);
    }
}

} // namespace

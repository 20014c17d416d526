/*
 * Checks the conversion of twips to pixels at a given resolution, comparing doubles exactly
 * because the results are whole numbers.
 */
#include "forms/core/units.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct PixelCase
{
    const char *tag;
    double twips;
    double dpi;
    double pixels;
};

class TwipsToPixelsTest : public testing::TestWithParam<PixelCase>
{
};

TEST_P(TwipsToPixelsTest, RoundsToWholePixelsWithinRange)
{
    EXPECT_EQ(forms::twipsToPixels(GetParam().twips, GetParam().dpi), GetParam().pixels);
}

// Pixels are twips * dpi / 1440, rounded: at 96 dpi, 7 twips are 0.47 and give 0, 8 are 0.53 and
// give 1, and -500 are -33.3 and give -33. Huge values stop at 2^28 either way.
INSTANTIATE_TEST_SUITE_P(
    Units, TwipsToPixelsTest,
    testing::Values(PixelCase{"one_pixel", 15.0, 96.0, 1.0},
                    PixelCase{"client_width", 8385.0, 96.0, 559.0},
                    PixelCase{"client_height", 6195.0, 96.0, 413.0},
                    PixelCase{"below_half_a_pixel", 7.0, 96.0, 0.0},
                    PixelCase{"above_half_a_pixel", 8.0, 96.0, 1.0},
                    PixelCase{"negative", -500.0, 96.0, -33.0},
                    PixelCase{"an_inch_at_120_dpi", 1440.0, 120.0, 120.0},
                    PixelCase{"far_beyond_the_screen", 1e30, 96.0, double(1 << 28)},
                    PixelCase{"far_before_the_screen", -1e30, 96.0, -double(1 << 28)}),
    [](const testing::TestParamInfo<PixelCase> &info) { return std::string(info.param.tag); });

} // namespace

#include "forms/core/trace.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace {

struct FloatCase
{
    const char *tag;
    float value;
    const char *text;
};

// The standard library's shortest text, where it has one for float.
#if defined(__cpp_lib_to_chars)
std::string toChars(float value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}
#endif

class FormatFloatTest : public testing::TestWithParam<FloatCase>
{
};

TEST_P(FormatFloatTest, ShortestTextInTheShorterLayout)
{
    EXPECT_EQ(forms::trace::formatFloat(GetParam().value), GetParam().text);
#if defined(__cpp_lib_to_chars)
    EXPECT_EQ(toChars(GetParam().value), GetParam().text);
#endif
}

INSTANTIATE_TEST_SUITE_P(
    Trace, FormatFloatTest,
    testing::Values(
        FloatCase{"zero", 0.0f, "0"},
        FloatCase{"minus_zero", -0.0f, "-0"},
        FloatCase{"smallest_subnormal", std::numeric_limits<float>::denorm_min(), "1e-45"},
        FloatCase{"smallest_normal", FLT_MIN, "1.1754944e-38"},
        FloatCase{"largest", FLT_MAX, "3.4028235e+38"},
        FloatCase{"most_negative", -FLT_MAX, "-3.4028235e+38"},
        FloatCase{"design_height", 4260.0f, "4260"},
        FloatCase{"fraction", 730.5926f, "730.5926"},
        FloatCase{"negative_whole", -500.0f, "-500"},
        FloatCase{"digits_of_a_picture_scale", 2.8369136f, "2.8369136"},
        FloatCase{"width_scaled_by_a_picture", float(2910.0 / double(2.8369136f)), "1025.7627"},
        FloatCase{"tenth", 0.1f, "0.1"},
        FloatCase{"third", 1.0f / 3.0f, "0.33333334"},
        FloatCase{"six_digits", 123456.0f, "123456"},
        FloatCase{"seven_digits", 1234567.0f, "1234567"},
        FloatCase{"two_to_the_24", 16777216.0f, "16777216"},
        // A whole number in fixed layout is written exactly, not as its
        // shortest digits padded with zeros.
        FloatCase{"whole_number_written_exactly", 123456792.0f, "123456792"},
        FloatCase{"ten_digits_whole", 9999998976.0f, "9999998976"},
        FloatCase{"ten_million", 1e7f, "1e+07"},
        FloatCase{"large_power_of_ten", 1e20f, "1e+20"},
        // Where fixed and scientific are as long, fixed.
        FloatCase{"tie_ten_thousand", 1e4f, "10000"},
        FloatCase{"hundred_thousand", 1e5f, "1e+05"},
        FloatCase{"fixed_shorter", 150000.0f, "150000"},
        FloatCase{"tie_thousandth", 0.001f, "0.001"},
        FloatCase{"ten_thousandth", 0.0001f, "1e-04"},
        FloatCase{"tie_small_fraction", 0.00015f, "0.00015"},
        FloatCase{"hundred_thousandth", 1e-5f, "1e-05"},
        FloatCase{"small_scientific", 1.5e-5f, "1.5e-05"},
        // Powers of two whose nearest decimal of the shortest length reads
        // back as the float below; the one above reads back.
        FloatCase{"two_to_the_90", std::ldexp(1.0f, 90), "1.2379401e+27"},
        FloatCase{"two_to_the_87", std::ldexp(1.0f, 87), "1.5474251e+26"},
        FloatCase{"two_to_the_minus_96", std::ldexp(1.0f, -96), "1.2621775e-29"},
        FloatCase{"infinity", std::numeric_limits<float>::infinity(), "inf"},
        FloatCase{"minus_infinity", -std::numeric_limits<float>::infinity(), "-inf"},
        FloatCase{"not_a_number", std::numeric_limits<float>::quiet_NaN(), "nan"},
        FloatCase{"negative_not_a_number", -std::numeric_limits<float>::quiet_NaN(), "-nan"}),
    [](const testing::TestParamInfo<FloatCase> &info) { return std::string(info.param.tag); });

// Every finite float reads back from its text; where the standard library
// writes floats, the texts are its own.
TEST(FormatFloat, RandomValuesReadBack)
{
    std::mt19937 random(20240611);
    for (int i = 0; i < (1 << 18); ++i) {
        const std::uint32_t bits = random();
        float value;
        std::memcpy(&value, &bits, sizeof value);
        if (!std::isfinite(value))
            continue;
        const std::string text = forms::trace::formatFloat(value);
        ASSERT_EQ(std::strtof(text.c_str(), nullptr), value) << text;
#if defined(__cpp_lib_to_chars)
        ASSERT_EQ(text, toChars(value)) << "bits " << bits;
#endif
    }
}

} // namespace

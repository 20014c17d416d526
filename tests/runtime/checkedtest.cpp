/*
 * Checks with GoogleTest that Int16 and Int32 raise Overflow instead of wrapping, and that toInt16
 * rounds before it judges the range. For the table-driven tests, a case struct describes one row,
 * INSTANTIATE_TEST_SUITE_P supplies the rows, and the TEST_P body reads its row with GetParam().
 * Code that may fail runs as a lambda inside raisedError(), whose result is compared with an error
 * code or with nullopt. The plain tests cover single steps at the limits and construction from
 * values out of range.
 */
#include "raisederror.h"

#include "forms/checked.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace {

using forms::ErrorCode;
using forms::Int16;
using forms::Int32;

struct Int16Case
{
    // The tag becomes part of the test's name, so it must be unique within its suite and keep to
    // letters, digits and underscores; GoogleTest rejects spaces there.
    const char *tag;
    int a;
    int b;
    // True computes a + b, false a - b.
    bool add;
    std::optional<int> result; // none: overflow
};

class Int16ArithmeticTest : public testing::TestWithParam<Int16Case>
{
};

TEST_P(Int16ArithmeticTest, OverflowsInsteadOfWrapping)
{
    const Int16Case &test = GetParam();
    Int16 value;
    // The operands of each row fit Int16, so an overflow cannot come from constructing them.
    const auto error = raisedError([&] { value = test.add ? Int16(test.a) + Int16(test.b) : Int16(test.a) - Int16(test.b); });
    if (test.result) {
        // EXPECT_EQ goes on after a failure, so an unexpected error is reported together with the
        // value comparison below.
        EXPECT_EQ(error, std::nullopt);
        EXPECT_EQ(int(value.value()), *test.result);
    } else {
        EXPECT_EQ(error, ErrorCode::Overflow);
    }
}

// The limits are not symmetric: 0 - -32768 would be 32768 and overflows, while -1 - -32768 is
// 32767 and fits.
INSTANTIATE_TEST_SUITE_P(
    Checked, Int16ArithmeticTest,
    testing::Values(Int16Case{"sum_at_the_top", 32766, 1, true, 32767},
                    Int16Case{"sum_past_the_top", 32767, 1, true, std::nullopt},
                    Int16Case{"sum_at_the_bottom", -32767, -1, true, -32768},
                    Int16Case{"sum_past_the_bottom", -32768, -1, true, std::nullopt},
                    Int16Case{"prices", 300, 560, true, 860},
                    Int16Case{"difference_at_the_bottom", -32767, 1, false, -32768},
                    Int16Case{"difference_past_the_bottom", -32768, 1, false, std::nullopt},
                    Int16Case{"difference_past_the_top", 0, -32768, false, std::nullopt},
                    Int16Case{"difference_at_the_top", -1, -32768, false, 32767}),
    [](const testing::TestParamInfo<Int16Case> &info) { return std::string(info.param.tag); });

// The operands are 64-bit so that the expected sum, worked out in the test itself, cannot wrap.
struct Int32Case
{
    const char *tag;
    std::int64_t a;
    std::int64_t b;
    bool overflows;
};

class Int32ArithmeticTest : public testing::TestWithParam<Int32Case>
{
};

TEST_P(Int32ArithmeticTest, OverflowsInsteadOfWrapping)
{
    const Int32Case &test = GetParam();
    Int32 sum;
    const auto error = raisedError([&] { sum = Int32(test.a) + Int32(test.b); });
    // Only the presence of an error is compared here; IncrementAtTheLimit checks its code.
    EXPECT_EQ(error.has_value(), test.overflows);
    if (!test.overflows)
        EXPECT_EQ(std::int64_t(sum.value()), test.a + test.b);
}

constexpr std::int64_t Int32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t Int32Min = std::numeric_limits<std::int32_t>::min();

INSTANTIATE_TEST_SUITE_P(Checked, Int32ArithmeticTest,
                         testing::Values(Int32Case{"at_the_top", Int32Max - 1, 1, false},
                                         Int32Case{"past_the_top", Int32Max, 1, true},
                                         Int32Case{"at_the_bottom", Int32Min + 1, -1, false},
                                         Int32Case{"past_the_bottom", Int32Min, -1, true}),
                         [](const testing::TestParamInfo<Int32Case> &info) { return std::string(info.param.tag); });

// A failed step leaves the counter as it was.
TEST(Checked, IncrementAtTheLimit)
{
    // The first step must reach the limit without an error, as it runs outside raisedError(); only
    // the second is expected to fail.
    Int32 counter = INT32_MAX - 1;
    ++counter;
    EXPECT_EQ(counter.value(), INT32_MAX);
    EXPECT_EQ(raisedError([&] { ++counter; }), ErrorCode::Overflow);
    EXPECT_EQ(counter.value(), INT32_MAX);

    // The same at the lower end: -32767 steps down to -32768, and the next step is refused.
    Int16 position = -32767;
    --position;
    EXPECT_EQ(raisedError([&] { --position; }), ErrorCode::Overflow);
    EXPECT_EQ(int(position.value()), -32768);
}

TEST(Checked, OutOfRangeConstruction)
{
    EXPECT_EQ(raisedError([] { Int16 value(32768); }), ErrorCode::Overflow);
    EXPECT_EQ(raisedError([] { Int16 value(-32769); }), ErrorCode::Overflow);
    // 32800 is a valid Int32, so it is the narrowing that overflows. The line below shows that the
    // lowest Int16 still converts.
    EXPECT_EQ(raisedError([] { Int16 value = forms::toInt16(Int32(32800)); }), ErrorCode::Overflow);
    EXPECT_EQ(int(forms::toInt16(Int32(-32768)).value()), -32768);
}

struct ToInt16Case
{
    const char *tag;
    double value;
    std::optional<int> result; // none: overflow
};

class ToInt16Test : public testing::TestWithParam<ToInt16Case>
{
};

// A value outside the limits can still convert if it rounds into the range, as -32768.5 does.
TEST_P(ToInt16Test, RoundsToNearestTiesToEven)
{
    const ToInt16Case &test = GetParam();
    Int16 converted;
    const auto error = raisedError([&] { converted = forms::toInt16(test.value); });
    if (test.result) {
        EXPECT_EQ(error, std::nullopt);
        EXPECT_EQ(int(converted.value()), *test.result);
    } else {
        EXPECT_EQ(error, ErrorCode::Overflow);
    }
}

// 32767.5 lies midway between 32767 and 32768 and goes to the even 32768, which overflows;
// -32768.5 goes to the even -32768, which fits. Infinity and NaN are reported as Overflow as well.
INSTANTIATE_TEST_SUITE_P(
    Checked, ToInt16Test,
    testing::Values(ToInt16Case{"floor_of_the_design_size", 4260.0, 4260},
                    ToInt16Case{"tie_down_to_even", 2.5, 2},
                    ToInt16Case{"tie_up_to_even", 3.5, 4},
                    ToInt16Case{"negative_tie_to_even", -2.5, -2},
                    ToInt16Case{"below_a_tie", 2.4999999, 2},
                    ToInt16Case{"largest", 32767.49, 32767},
                    ToInt16Case{"tie_past_the_top", 32767.5, std::nullopt},
                    ToInt16Case{"smallest_tie_stays", -32768.5, -32768},
                    ToInt16Case{"past_the_bottom", -32768.51, std::nullopt},
                    ToInt16Case{"infinite", std::numeric_limits<double>::infinity(), std::nullopt},
                    ToInt16Case{"not_a_number", std::numeric_limits<double>::quiet_NaN(), std::nullopt}),
    [](const testing::TestParamInfo<ToInt16Case> &info) { return std::string(info.param.tag); });

} // namespace

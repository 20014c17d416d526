/*
 * Checks that a WideFloat carries the floating-point errors of its computation along with its
 * value until checkFloat raises them. The table runs each expression twice through the same
 * templates, once on WideFloat for the error and once on plain double for the expected value.
 * Separate tests cover which error wins when several are pending, that errors do not leak between
 * values, and the rounding of toSingle.
 */
#include "raisederror.h"

#include "forms/widefloat.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace {

using forms::ErrorCode;
using forms::WideFloat;

// Each step of the plain computation goes through memory, so that on x87 (the
// i686 build) it is rounded to a double as the checked one is; a WideFloat
// rounds its steps itself.
double stored(double value)
{
    volatile double kept = value;
    return kept;
}

// This overload lets apply() be written once for both number types.
WideFloat stored(WideFloat value)
{
    return value;
}

template <class Number>
Number apply(Number x, char operation, double y)
{
    // Any character other than the first three divides, so the ' ' that marks an absent second
    // step must not get here; evaluate() filters it out.
    switch (operation) {
    case '+':
        return stored(x + y);
    case '-':
        return stored(x - y);
    case '*':
        return stored(x * y);
    default:
        return stored(x / y);
    }
}

// (a op b) then c, left to right as in a handler's expression; then is ' ' for
// a single operation.
template <class Number>
Number evaluate(Number a, char operation, double b, char then, double c)
{
    const Number first = apply(a, operation, b);
    return then == ' ' ? first : apply(first, then, c);
}

// One expression and the error its check must raise, or an empty error if it must pass. When then
// is ' ', c is ignored.
struct FloatCase
{
    const char *tag;
    double a;
    char operation;
    double b;
    char then;
    double c;
    std::optional<ErrorCode> error;
};

class FloatCheckTest : public testing::TestWithParam<FloatCase>
{
};

// The check raises what the IEEE operations flagged, and otherwise gives the
// plain double result.
TEST_P(FloatCheckTest, RaisesWhatTheStepsFlagged)
{
    const FloatCase &test = GetParam();
    double checked = 0;
    // The evaluation runs inside the lambda too, so an error raised before the check would also be
    // caught here. If anything is raised, checked keeps its 0.
    EXPECT_EQ(raisedError([&] {
                  checked = forms::checkFloat(evaluate(WideFloat(test.a), test.operation, test.b, test.then, test.c));
              }),
              test.error);
    // After an error there is no checked result to compare.
    if (test.error)
        return;
    const double plain = evaluate(test.a, test.operation, test.b, test.then, test.c);
    // NaN compares unequal to itself, so EXPECT_EQ would fail even when both results are NaN.
    if (std::isnan(plain))
        EXPECT_TRUE(std::isnan(checked)) << checked;
    else
        EXPECT_EQ(checked, plain);
}

constexpr double Inf = HUGE_VAL;
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr std::optional<ErrorCode> None;
constexpr std::optional<ErrorCode> Invalid = ErrorCode::InvalidFloatOperation;
constexpr std::optional<ErrorCode> ByZero = ErrorCode::DivisionByZero;
constexpr std::optional<ErrorCode> Overflow = ErrorCode::Overflow;

// DBL_MAX * 1.5 is past the double range and overflows, while FLT_MAX * 1.5, about 5.1e38, still
// fits a double and passes. Inexact and underflowing results pass as well. Infinite operands raise
// nothing by themselves: Inf / 0 is an exact infinity, but Inf - Inf is invalid. In
// "invalid_after_an_overflow" the first step overflows to infinity, the second subtracts Inf from
// it, and the invalid operation is what gets raised.
INSTANTIATE_TEST_SUITE_P(
    WideFloat, FloatCheckTest,
    testing::Values(FloatCase{"ordinary_product", 2310.0, '*', 1.5, ' ', 0.0, None},
                    FloatCase{"inexact_quotient_passes", 1.0, '/', 3.0, ' ', 0.0, None},
                    FloatCase{"underflow_passes", 1e-308, '/', 1e10, ' ', 0.0, None},
                    FloatCase{"past_the_float_range_is_no_overflow", double(FLT_MAX), '*', 1.5, ' ', 0.0, None},
                    FloatCase{"overflow", DBL_MAX, '*', 1.5, ' ', 0.0, Overflow},
                    FloatCase{"overflowing_sum", DBL_MAX, '+', DBL_MAX, ' ', 0.0, Overflow},
                    FloatCase{"overflowing_difference", -DBL_MAX, '-', DBL_MAX, ' ', 0.0, Overflow},
                    FloatCase{"overflowing_quotient", DBL_MAX, '/', 0.5, ' ', 0.0, Overflow},
                    FloatCase{"division_by_zero", 1.0, '/', 0.0, ' ', 0.0, ByZero},
                    FloatCase{"division_by_minus_zero", -1.0, '/', -0.0, ' ', 0.0, ByZero},
                    FloatCase{"invalid", 0.0, '/', 0.0, ' ', 0.0, Invalid},
                    FloatCase{"inf_minus_inf", Inf, '-', Inf, ' ', 0.0, Invalid},
                    FloatCase{"inf_plus_minus_inf", Inf, '+', -Inf, ' ', 0.0, Invalid},
                    FloatCase{"zero_times_inf", 0.0, '*', Inf, ' ', 0.0, Invalid},
                    FloatCase{"inf_over_inf", Inf, '/', -Inf, ' ', 0.0, Invalid},
                    FloatCase{"infinite_operand_is_exact", Inf, '*', 1.5, ' ', 0.0, None},
                    FloatCase{"inf_plus_inf_is_exact", Inf, '+', Inf, ' ', 0.0, None},
                    FloatCase{"inf_over_zero_is_exact", Inf, '/', 0.0, ' ', 0.0, None},
                    FloatCase{"quiet_nan_operand", NaN, '+', 1.0, ' ', 0.0, None},
                    FloatCase{"zero_over_nan", 0.0, '/', NaN, ' ', 0.0, None},
                    FloatCase{"overflow_in_the_first_step", DBL_MAX, '*', 2.0, '-', 1.0, Overflow},
                    FloatCase{"division_by_zero_in_the_first_step", 1.0, '/', 0.0, '+', 1.0, ByZero},
                    FloatCase{"invalid_in_the_first_step", 0.0, '/', 0.0, '*', 0.0, Invalid},
                    FloatCase{"invalid_in_the_second_step", 1.0, '*', 0.0, '*', Inf, Invalid},
                    FloatCase{"invalid_after_an_overflow", DBL_MAX, '*', 2.0, '-', Inf, Invalid},
                    FloatCase{"two_ordinary_steps", 2310.0, '*', 1.5, '/', 1.5, None}),
    [](const testing::TestParamInfo<FloatCase> &info) { return std::string(info.param.tag); });

// Invalid before division by zero before overflow, whichever came first.
TEST(WideFloat, CheckPrecedence)
{
    const auto byZero = forms::wide(1.0f) / 0.0;
    const auto overflowed = forms::wide(FLT_MAX) * DBL_MAX;
    // Adding two positive infinities is exact, so the sum only inherits the errors of its
    // operands, and division by zero outranks overflow.
    EXPECT_EQ(raisedError([&] { forms::checkFloat(overflowed + byZero); }), ErrorCode::DivisionByZero);
    // Zero times infinity is a new invalid operation, which outranks the division by zero that
    // byZero already carries.
    EXPECT_EQ(raisedError([&] { forms::checkFloat(0.0 * byZero); }), ErrorCode::InvalidFloatOperation);
    EXPECT_EQ(raisedError([&] { forms::checkFloat(overflowed - overflowed); }), ErrorCode::InvalidFloatOperation);
}

// An unchecked error is no concern of another computation, and is still
// raised when its own value is checked later.
TEST(WideFloat, ErrorStaysWithItsValue)
{
    // Left unchecked while another value is computed and checked, which would raise Overflow here
    // if pending errors were kept in common state.
    const auto overflowed = forms::wide(FLT_MAX) * DBL_MAX;
    EXPECT_EQ(raisedError([] { forms::checkFloat(forms::wide(1.0f) + 2.0); }), std::nullopt);
    EXPECT_EQ(raisedError([&] { forms::checkFloat(overflowed); }), ErrorCode::Overflow);
}

TEST(WideFloat, ToSingleRoundsTiesToEven)
{
    // Floats are 2 apart from 2^24 on, so both odd inputs lie halfway between neighbours. 16777217
    // goes down to 16777216 and 16777219 up to 16777220, the neighbours with even significands.
    EXPECT_EQ(forms::toSingle(16777217.0), 16777216.0f);
    EXPECT_EQ(forms::toSingle(16777219.0), 16777220.0f);
    EXPECT_EQ(forms::toSingle(2310.0 * 1.5), 3465.0f);
    // Past the float range the result is infinity, and no error is raised.
    EXPECT_TRUE(std::isinf(forms::toSingle(double(FLT_MAX) * 1.5)));
}

} // namespace

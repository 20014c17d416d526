/*
 * Checks the integer, floating-point, pixel and text helpers of the forms runtime at the values
 * where their result or their error changes. Table-driven slots come in pairs: Qt Test calls the
 * _data slot first to fill a table, then the slot of the same name once per row, where QFETCH
 * reads the columns back by name and type. Computations that may fail run inside raised(), which
 * turns a RuntimeError into a value to compare with the row. The float table is worked by
 * evaluate() and apply(), templates that run one expression on both WideFloat and plain double.
 */
#include <QTest>

// moc needs none of these and cannot read the C++20 library headers behind them.
#ifndef Q_MOC_RUN
#include "forms/core/checked.h"
#include "forms/core/widefloat.h"
#include "forms/core/runtimeerror.h"
#include "forms/core/trace.h"
#include "forms/core/units.h"
#include <cfloat>
#include <cmath>
#include <limits>
#include <optional>
#endif

using forms::ErrorCode;
using forms::Int16;
using forms::Int32;
using forms::RuntimeError;

// addColumn and QFETCH need a metatype for each column type. The macro specialises a Qt template,
// so it has to stand outside any namespace.
Q_DECLARE_METATYPE(std::optional<int>)
Q_DECLARE_METATYPE(std::optional<forms::ErrorCode>)

namespace {

// The error code a computation raises, or none.
template <class F>
std::optional<ErrorCode> raised(F &&compute)
{
    try {
        compute();
    } catch (const RuntimeError &error) {
        // Other exception types are not caught here and pass on to the caller.
        return error.code();
    }
    return std::nullopt;
}

// Only x has the type under test and y stays a double, so with WideFloat this exercises its mixed
// operators. Any character besides '+', '-' and '*' divides, so a row must spell its operator
// exactly.
template <class Number>
Number apply(Number x, char operation, double y)
{
    switch (operation) {
    case '+':
        return x + y;
    case '-':
        return x - y;
    case '*':
        return x * y;
    default:
        return x / y;
    }
}

// (a op b) then c, left to right as in a handler's expression; then is ' ' for
// a single operation.
template <class Number>
Number evaluate(Number a, char op, double b, char then, double c)
{
    // The first result is kept as a Number and not checked between the steps, so with WideFloat an
    // error of the first step must survive the second one to be reported.
    const Number first = apply(a, op, b);
    return then == ' ' ? first : apply(first, then, c);
}

} // namespace

// Qt Test runs the private slots in the order they are declared and takes those ending in _data as
// tables, not as tests.
class ArithmeticTest : public QObject
{
    Q_OBJECT

private slots:
    void int16Arithmetic_data();
    void int16Arithmetic();
    void int32Arithmetic_data();
    void int32Arithmetic();
    void incrementAtTheLimit();
    void outOfRangeConstruction();
    void toInt16_data();
    void toInt16();
    void floatCheck_data();
    void floatCheck();
    void floatCheckPrecedence();
    void floatErrorStaysWithItsValue();
    void toSingleRoundsTiesToEven();
    void twipsToPixels_data();
    void twipsToPixels();
    void shortestFloat_data();
    void shortestFloat();
};

// The rows lie on both sides of the limits 32767 and -32768, for sums and differences alike.
void ArithmeticTest::int16Arithmetic_data()
{
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<bool>("add");
    QTest::addColumn<std::optional<int>>("result"); // none: overflow

    QTest::newRow("sum at the top") << 32766 << 1 << true << std::optional<int>(32767);
    QTest::newRow("sum past the top") << 32767 << 1 << true << std::optional<int>();
    QTest::newRow("sum at the bottom") << -32767 << -1 << true << std::optional<int>(-32768);
    QTest::newRow("sum past the bottom") << -32768 << -1 << true << std::optional<int>();
    QTest::newRow("prices") << 300 << 560 << true << std::optional<int>(860);
    QTest::newRow("difference at the bottom") << -32767 << 1 << false << std::optional<int>(-32768);
    QTest::newRow("difference past the bottom") << -32768 << 1 << false << std::optional<int>();
    // The range has one more negative number than positive ones: 0 - -32768 would be 32768, one
    // too many, while -1 - -32768 in the next row is 32767 and fits.
    QTest::newRow("difference past the top") << 0 << -32768 << false << std::optional<int>();
    QTest::newRow("difference at the top") << -1 << -32768 << false << std::optional<int>(32767);
}

void ArithmeticTest::int16Arithmetic()
{
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(bool, add);
    QFETCH(std::optional<int>, result);

    Int16 value;
    // Both operands fit Int16 in each row, so an overflow cannot come from constructing them.
    const auto error = raised([&] { value = add ? Int16(a) + Int16(b) : Int16(a) - Int16(b); });
    if (result) {
        QVERIFY(!error);
        QCOMPARE(int(value.value()), *result);
    } else {
        // Comparing the optional with a code fails on a missing error as well as on a wrong one.
        QCOMPARE(error, ErrorCode::Overflow);
    }
}

// The operands travel as 64-bit numbers, so that the test's own a + b cannot wrap where the 32-bit
// sum would.
void ArithmeticTest::int32Arithmetic_data()
{
    QTest::addColumn<qint64>("a");
    QTest::addColumn<qint64>("b");
    QTest::addColumn<bool>("overflows");

    QTest::newRow("at the top") << qint64(INT32_MAX - 1) << qint64(1) << false;
    QTest::newRow("past the top") << qint64(INT32_MAX) << qint64(1) << true;
    QTest::newRow("at the bottom") << qint64(INT32_MIN + 1) << qint64(-1) << false;
    QTest::newRow("past the bottom") << qint64(INT32_MIN) << qint64(-1) << true;
}

void ArithmeticTest::int32Arithmetic()
{
    QFETCH(qint64, a);
    QFETCH(qint64, b);
    QFETCH(bool, overflows);

    Int32 sum;
    const auto error = raised([&] { sum = Int32(a) + Int32(b); });
    // This compares only whether an error came, not which one; the code itself is checked in
    // incrementAtTheLimit.
    QCOMPARE(error.has_value(), overflows);
    if (!overflows)
        QCOMPARE(qint64(sum.value()), a + b);
}

// A step up to the limit succeeds, and the step past it raises Overflow and leaves the variable at
// the limit. The first steps run outside raised(), so an error there would escape the slot.
void ArithmeticTest::incrementAtTheLimit()
{
    Int32 counter = INT32_MAX - 1;
    ++counter;
    QCOMPARE(counter.value(), INT32_MAX);
    QCOMPARE(raised([&] { ++counter; }), ErrorCode::Overflow);
    QCOMPARE(counter.value(), INT32_MAX);

    Int16 position = -32767;
    --position;
    QCOMPARE(raised([&] { --position; }), ErrorCode::Overflow);
    QCOMPARE(int(position.value()), -32768);
}

void ArithmeticTest::outOfRangeConstruction()
{
    QCOMPARE(raised([] { Int16 value(32768); }), ErrorCode::Overflow);
    QCOMPARE(raised([] { Int16 value(-32769); }), ErrorCode::Overflow);
    // 32800 fits Int32 but not Int16, so the error comes from the conversion and not from building
    // its argument.
    QCOMPARE(raised([] { Int16 value = forms::toInt16(Int32(32800)); }), ErrorCode::Overflow);
    QCOMPARE(int(forms::toInt16(Int32(-32768)).value()), -32768);
}

// Ties round to the even neighbour, and the range is judged after rounding. So 32767.5 goes to the
// even 32768 and overflows, while -32768.5 goes to -32768 and fits; -32768.51 is nearer to -32769
// and overflows. Infinity and NaN have no Int16 value and count as overflow too.
void ArithmeticTest::toInt16_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<std::optional<int>>("result");

    QTest::newRow("floor of the design size") << 4260.0 << std::optional<int>(4260);
    QTest::newRow("tie down to even") << 2.5 << std::optional<int>(2);
    QTest::newRow("tie up to even") << 3.5 << std::optional<int>(4);
    QTest::newRow("negative tie to even") << -2.5 << std::optional<int>(-2);
    QTest::newRow("below a tie") << 2.4999999 << std::optional<int>(2);
    QTest::newRow("largest") << 32767.49 << std::optional<int>(32767);
    QTest::newRow("tie past the top") << 32767.5 << std::optional<int>();
    QTest::newRow("smallest tie stays") << -32768.5 << std::optional<int>(-32768);
    QTest::newRow("past the bottom") << -32768.51 << std::optional<int>();
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << std::optional<int>();
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << std::optional<int>();
}

void ArithmeticTest::toInt16()
{
    QFETCH(double, value);
    QFETCH(std::optional<int>, result);

    Int16 converted;
    const auto error = raised([&] { converted = forms::toInt16(value); });
    if (result) {
        QVERIFY(!error);
        QCOMPARE(int(converted.value()), *result);
    } else {
        QCOMPARE(error, ErrorCode::Overflow);
    }
}

// Each row reads a operation b, then c; where then is a space, c is not used. An error is expected
// where finite operands give an infinity, or where an operation is invalid. An infinity or a quiet
// NaN that was already an operand and merely carries through is not an error.
void ArithmeticTest::floatCheck_data()
{
    QTest::addColumn<double>("a");
    QTest::addColumn<char>("operation");
    QTest::addColumn<double>("b");
    QTest::addColumn<char>("then");
    QTest::addColumn<double>("c");
    QTest::addColumn<std::optional<ErrorCode>>("error");

    const double inf = HUGE_VAL;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::optional<ErrorCode> none;
    const auto invalid = std::optional(ErrorCode::InvalidFloatOperation);
    const auto byZero = std::optional(ErrorCode::DivisionByZero);
    const auto overflow = std::optional(ErrorCode::Overflow);

    QTest::newRow("ordinary product") << 2310.0 << '*' << 1.5 << ' ' << 0.0 << none;
    QTest::newRow("inexact quotient passes") << 1.0 << '/' << 3.0 << ' ' << 0.0 << none;
    // The quotient, about 1e-318, is below the smallest normal double but still passes.
    QTest::newRow("underflow passes") << 1e-308 << '/' << 1e10 << ' ' << 0.0 << none;
    // The product, about 5.1e38, is too large for a float but well within a double, the range that
    // counts here.
    QTest::newRow("past the float range is no overflow") << double(FLT_MAX) << '*' << 1.5 << ' ' << 0.0 << none;
    QTest::newRow("overflow") << DBL_MAX << '*' << 1.5 << ' ' << 0.0 << overflow;
    QTest::newRow("overflowing sum") << DBL_MAX << '+' << DBL_MAX << ' ' << 0.0 << overflow;
    QTest::newRow("overflowing difference") << -DBL_MAX << '-' << DBL_MAX << ' ' << 0.0 << overflow;
    QTest::newRow("overflowing quotient") << DBL_MAX << '/' << 0.5 << ' ' << 0.0 << overflow;
    QTest::newRow("division by zero") << 1.0 << '/' << 0.0 << ' ' << 0.0 << byZero;
    QTest::newRow("division by minus zero") << -1.0 << '/' << -0.0 << ' ' << 0.0 << byZero;
    QTest::newRow("invalid") << 0.0 << '/' << 0.0 << ' ' << 0.0 << invalid;
    QTest::newRow("inf - inf") << inf << '-' << inf << ' ' << 0.0 << invalid;
    QTest::newRow("inf + -inf") << inf << '+' << -inf << ' ' << 0.0 << invalid;
    QTest::newRow("0 * inf") << 0.0 << '*' << inf << ' ' << 0.0 << invalid;
    QTest::newRow("inf / inf") << inf << '/' << -inf << ' ' << 0.0 << invalid;
    QTest::newRow("infinite operand is exact") << inf << '*' << 1.5 << ' ' << 0.0 << none;
    QTest::newRow("inf + inf is exact") << inf << '+' << inf << ' ' << 0.0 << none;
    // Division by zero is an error for a finite dividend only; an infinite one gives an exact
    // infinity.
    QTest::newRow("inf / 0 is exact") << inf << '/' << 0.0 << ' ' << 0.0 << none;
    QTest::newRow("quiet NaN operand") << nan << '+' << 1.0 << ' ' << 0.0 << none;
    QTest::newRow("0 / NaN") << 0.0 << '/' << nan << ' ' << 0.0 << none;
    // The second step, infinity - 1, is exact in itself, so the overflow must be remembered from
    // the first.
    QTest::newRow("overflow in the first step") << DBL_MAX << '*' << 2.0 << '-' << 1.0 << overflow;
    QTest::newRow("division by zero in the first step") << 1.0 << '/' << 0.0 << '+' << 1.0 << byZero;
    QTest::newRow("invalid in the first step") << 0.0 << '/' << 0.0 << '*' << 0.0 << invalid;
    QTest::newRow("invalid in the second step") << 1.0 << '*' << 0.0 << '*' << inf << invalid;
    // The product has already overflowed to infinity, so the second step is inf - inf; the invalid
    // operation outranks the earlier overflow.
    QTest::newRow("invalid after an overflow") << DBL_MAX << '*' << 2.0 << '-' << inf << invalid;
    QTest::newRow("two ordinary steps") << 2310.0 << '*' << 1.5 << '/' << 1.5 << none;
}

void ArithmeticTest::floatCheck()
{
    QFETCH(double, a);
    QFETCH(char, operation);
    QFETCH(double, b);
    QFETCH(char, then);
    QFETCH(double, c);
    QFETCH(std::optional<ErrorCode>, error);

    double checked = 0;
    QCOMPARE(raised([&] { checked = forms::checkFloat(evaluate(forms::WideFloat(a), operation, b, then, c)); }), error);
    // Where no error is due, the checked result must match the same expression in plain double.
    // Some rows end in NaN, which QCOMPARE takes as equal to NaN.
    if (!error)
        QCOMPARE(checked, evaluate(a, operation, b, then, c));
}

void ArithmeticTest::floatCheckPrecedence()
{
    // Invalid before division by zero before overflow, whichever came first.
    const auto byZero = forms::wide(1.0f) / 0.0;
    // About 6e346, past the double range. Neither this line nor the division above runs inside
    // raised(): the operators only record an error, and checkFloat raises it.
    const auto overflowed = forms::wide(FLT_MAX) * DBL_MAX;
    // Both operands carry an error and their sum, inf + inf, adds none, so this shows the ranking
    // alone. The next two lines add an invalid operation, 0 * inf and inf - inf.
    QCOMPARE(raised([&] { forms::checkFloat(overflowed + byZero); }), ErrorCode::DivisionByZero);
    QCOMPARE(raised([&] { forms::checkFloat(0.0 * byZero); }), ErrorCode::InvalidFloatOperation);
    QCOMPARE(raised([&] { forms::checkFloat(overflowed - overflowed); }), ErrorCode::InvalidFloatOperation);
}

void ArithmeticTest::floatErrorStaysWithItsValue()
{
    // An unchecked error is no concern of another computation, and is still
    // raised when its own value is checked later.
    const auto overflowed = forms::wide(FLT_MAX) * DBL_MAX;
    // The overflow above is still unchecked at this point; an error state shared between
    // computations would surface here.
    QCOMPARE(raised([] { forms::checkFloat(forms::wide(1.0f) + 2.0); }), std::nullopt);
    QCOMPARE(raised([&] { forms::checkFloat(overflowed); }), ErrorCode::Overflow);
}

// Above 16777216, which is 2 to the 24th, floats are 2 apart. 16777217 lies midway and goes down
// to 16777216, 16777219 goes up to 16777220, each to the even significand. A value past the float
// range becomes infinity without an error.
void ArithmeticTest::toSingleRoundsTiesToEven()
{
    QCOMPARE(forms::toSingle(16777217.0), 16777216.0f);
    QCOMPARE(forms::toSingle(16777219.0), 16777220.0f);
    QCOMPARE(forms::toSingle(2310.0 * 1.5), 3465.0f);
    QVERIFY(std::isinf(forms::toSingle(double(FLT_MAX) * 1.5)));
}

// There are 1440 twips to the inch, so a pixel at 96 dpi is 15 twips: 8385 / 15 = 559. Results are
// rounded to whole pixels: 7 / 15 gives 0, 8 / 15 gives 1 and -500 / 15 gives -33. Huge values
// stop at 2 to the 28th, 268435456, on either side.
void ArithmeticTest::twipsToPixels_data()
{
    QTest::addColumn<double>("twips");
    QTest::addColumn<double>("dpi");
    QTest::addColumn<double>("pixels");

    QTest::newRow("one pixel") << 15.0 << 96.0 << 1.0;
    QTest::newRow("client width") << 8385.0 << 96.0 << 559.0;
    QTest::newRow("client height") << 6195.0 << 96.0 << 413.0;
    QTest::newRow("below half a pixel") << 7.0 << 96.0 << 0.0;
    QTest::newRow("above half a pixel") << 8.0 << 96.0 << 1.0;
    QTest::newRow("negative") << -500.0 << 96.0 << -33.0;
    QTest::newRow("an inch at 120 dpi") << 1440.0 << 120.0 << 120.0;
    QTest::newRow("far beyond the screen") << 1e30 << 96.0 << double(1 << 28);
    QTest::newRow("far before the screen") << -1e30 << 96.0 << -double(1 << 28);
}

void ArithmeticTest::twipsToPixels()
{
    QFETCH(double, twips);
    QFETCH(double, dpi);
    QFETCH(double, pixels);
    QCOMPARE(forms::twipsToPixels(twips, dpi), pixels);
}

// The text holds just the digits that tell a float from its neighbours, with no trailing zeros or
// point. Near 730 floats are about 0.00006 apart, so four decimals are enough for 730.5926.
void ArithmeticTest::shortestFloat_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("whole") << 4260.0f << "4260";
    QTest::newRow("fraction") << 730.5926f << "730.5926";
    QTest::newRow("negative") << -500.0f << "-500";
    // The division is done in double and rounded to float once, at the end.
    QTest::newRow("scaled width") << float(2910.0 / double(2.8369136f)) << "1025.7627";
}

void ArithmeticTest::shortestFloat()
{
    QFETCH(float, value);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(forms::trace::formatFloat(value)), text);
}

// This main creates a QCoreApplication, so the tests run without a display.
QTEST_GUILESS_MAIN(ArithmeticTest)
#include "arithmetictest.moc"

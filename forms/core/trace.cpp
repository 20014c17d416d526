#include "trace.h"
#include "text.h"
#include "tracerules.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace forms {


namespace trace {

namespace {

constexpr std::string_view EventCategory = "forms.event";
constexpr std::string_view PropertyCategory = "forms.property";

struct Switches
{
    bool events = false;
    bool properties = false;
};

Switches switchesFor(std::string_view rules)
{
    return {traceRuleEnabled(rules, EventCategory), traceRuleEnabled(rules, PropertyCategory)};
}

Switches &switches()
{
    static Switches current = [] {
        const char *rules = std::getenv("QT_LOGGING_RULES");
        return switchesFor(rules ? rules : "");
    }();
    return current;
}

void writeLine(std::string_view line)
{
    std::string text(line);
    text += '\n';
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}

Sink &sink()
{
    static Sink current = writeLine;
    return current;
}

void emit(std::string_view category, std::string_view line)
{
    std::string text(category);
    text += ": ";
    text += line;
    sink()(text);
}

// A decimal as its significant digits, without trailing zeros, and the
// exponent of the first: 730.5926 is "7305926" and 2.
struct Decimal
{
    std::string digits;
    int exponent = 0;
};

Decimal decimalOf(std::uint64_t mantissa, int exponent)
{
    std::string digits = std::to_string(mantissa);
    const int count = int(digits.size());
    digits.erase(digits.find_last_not_of('0') + 1);
    return {digits, exponent + count - 1};
}

bool readsBackAs(const char *text, float value)
{
    return std::strtof(text, nullptr) == value;
}

// Whether the float next below lies closer than the one next above: at a
// power of two above the smallest normal value.
bool closerBelow(float value)
{
    int exponent;
    return std::frexp(value, &exponent) == 0.5f && value > FLT_MIN;
}

// The decimal with the fewest significant digits that reads back as the
// positive finite value, and of those the closest to it. Nine digits always
// read back.
Decimal shortestDecimal(float value)
{
    for (int precision = 1;; ++precision) {
        char text[32];
        std::snprintf(text, sizeof text, "%.*e", precision - 1, double(value));
        std::string digits(1, text[0]);
        digits.append(text + 2, std::size_t(precision - 1));
        const std::uint64_t mantissa = std::stoull(digits);
        const int exponent = std::atoi(std::strchr(text, 'e') + 1) - (precision - 1);
        if (readsBackAs(text, value))
            return decimalOf(mantissa, exponent);

        // The nearest decimal of this length reads back as another value. The
        // nearest on the value's other side is farther, and reads back only
        // where that side's floats lie farther away: above a power of two.
        if (!closerBelow(value) || std::strtod(text, nullptr) > double(value))
            continue;
        std::snprintf(text, sizeof text, "%llue%d", static_cast<unsigned long long>(mantissa + 1), exponent);
        if (readsBackAs(text, value))
            return decimalOf(mantissa + 1, exponent);
    }
}

} // namespace

Sink setSink(Sink replacement)
{
    return std::exchange(sink(), replacement ? std::move(replacement) : Sink(writeLine));
}

void setRules(std::string_view rules)
{
    switches() = switchesFor(rules);
}

void event(std::string_view control, std::string_view event)
{
    if (!switches().events)
        return;
    std::string line(control);
    line += ' ';
    line += event;
    emit(EventCategory, line);
}

bool propertiesEnabled()
{
    return switches().properties;
}

void property(std::string_view access, std::string_view control, std::string_view property,
              std::string_view value)
{
    if (!propertiesEnabled())
        return;
    std::string line(access);
    line += ' ';
    line += control;
    line += '.';
    line += property;
    line += ' ';
    line += value;
    emit(PropertyCategory, line);
}

std::string formatFloat(float value)
{
    if (std::isnan(value))
        return std::signbit(value) ? "-nan" : "nan";
    if (std::isinf(value))
        return value < 0 ? "-inf" : "inf";
    const std::string sign = std::signbit(value) ? "-" : "";
    if (value == 0)
        return sign + "0";

    const float magnitude = std::fabs(value);
    const Decimal decimal = shortestDecimal(magnitude);
    const std::string &digits = decimal.digits;
    const int count = int(digits.size());

    std::string scientific = digits.substr(0, 1);
    if (count > 1)
        scientific += '.' + digits.substr(1);
    char exponent[8];
    std::snprintf(exponent, sizeof exponent, "e%+03d", decimal.exponent);
    scientific += exponent;

    std::string fixed;
    if (decimal.exponent >= count - 1) {
        // A whole number is written with all its digits, and among the texts
        // of that length its exact value is the closest.
        char whole[48];
        std::snprintf(whole, sizeof whole, "%.0f", double(magnitude));
        fixed = whole;
    } else if (decimal.exponent >= 0) {
        fixed = digits.substr(0, decimal.exponent + 1) + '.' + digits.substr(decimal.exponent + 1);
    } else {
        fixed = "0." + std::string(-decimal.exponent - 1, '0') + digits;
    }
    // The shorter of the two; fixed when they are as long.
    return sign + (fixed.size() <= scientific.size() ? fixed : scientific);
}

std::string formatText(std::u16string_view text)
{
    return '"' + toUtf8(text) + '"';
}

} // namespace trace
} // namespace forms

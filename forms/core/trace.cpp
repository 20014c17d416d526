#include "trace.h"
#include "tracerules.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace forms {

std::string toUtf8(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size() * 3);
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000)
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        else if (c >= 0xD800 && c < 0xE000)
            c = 0xFFFD; // a lone surrogate has no UTF-8 form
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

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
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string formatText(std::u16string_view text)
{
    return '"' + toUtf8(text) + '"';
}

} // namespace trace
} // namespace forms

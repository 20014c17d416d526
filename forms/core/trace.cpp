#include "trace.h"
#include "platform.h"

#include <charconv>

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

void event(std::string_view control, std::string_view event)
{
    if (!platform::traceEnabled(TraceChannel::Event))
        return;
    std::string line(control);
    line += ' ';
    line += event;
    platform::traceLine(TraceChannel::Event, line);
}

bool propertiesEnabled()
{
    return platform::traceEnabled(TraceChannel::Property);
}

void property(std::string_view access, std::string_view control, std::string_view property,
              std::string_view value)
{
    std::string line(access);
    line += ' ';
    line += control;
    line += '.';
    line += property;
    line += ' ';
    line += value;
    platform::traceLine(TraceChannel::Property, line);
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

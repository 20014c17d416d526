#ifndef FORMS_TRACE_H
#define FORMS_TRACE_H

#include <string>
#include <string_view>

namespace forms {

// Trace lines for people debugging a program; off unless the backend switches them on.
namespace trace {

void event(std::string_view control, std::string_view event);

bool propertiesEnabled();
void property(std::string_view access, std::string_view control, std::string_view property,
              std::string_view value);

// The shortest text that reads back as the same 32-bit float: 4260, 730.5926.
std::string formatFloat(float value);
// A text in double quotes, as UTF-8.
std::string formatText(std::u16string_view text);

} // namespace trace

std::string toUtf8(std::u16string_view text);

} // namespace forms

#endif

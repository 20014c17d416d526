#ifndef FORMS_TRACE_H
#define FORMS_TRACE_H

#include <functional>
#include <string>
#include <string_view>

namespace forms {

// Trace lines for people debugging a program, off by default. The logging
// rules in QT_LOGGING_RULES switch them on, "forms.*=true" both channels:
// forms.event for every dispatched event, forms.property for every property
// call a handler makes.
namespace trace {

void event(std::string_view control, std::string_view event);

bool propertiesEnabled();
void property(std::string_view access, std::string_view control, std::string_view property,
              std::string_view value);

// Where whole lines such as "forms.event: Command1 Click" go: standard error
// by default, a recorder in tests. An empty sink restores the default; the
// sink it replaces is returned, for a recorder to pass the lines on to.
using Sink = std::function<void(std::string_view line)>;
Sink setSink(Sink sink);
// Replaces the rules read from the environment.
void setRules(std::string_view rules);

// The shortest text that reads back as the same 32-bit float: 4260, 730.5926.
std::string formatFloat(float value);
// A text in double quotes, as UTF-8.
std::string formatText(std::u16string_view text);

} // namespace trace

} // namespace forms

#endif

#ifndef FORMS_TRACERULES_H
#define FORMS_TRACERULES_H

#include <string>
#include <string_view>

namespace forms {

// Whether a trace category's debug lines are on under logging rules written
// as the Qt backend takes them ("forms.*=true;forms.event=false"), so that
// one setting switches the trace on every backend: a rule names a category,
// or a prefix or suffix of one with '*', optionally followed by a level; the
// last rule that matches decides.
bool traceRuleEnabled(std::string_view rules, std::string_view category);

// The rules that a web page's address asks for with its trace parameters,
// given their values one a line: ?trace=forms.* or ?trace=forms.event,
// rules separated by ',' or ';', where a category alone is switched on.
std::string traceRulesFromQuery(std::string_view values);

} // namespace forms

#endif

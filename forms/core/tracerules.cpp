/*
 * Reads lists of trace rules from left to right, either to decide whether one category is switched
 * on or to turn a page's query values into such a list. Both public functions take rules off the
 * front of their own string view through nextRule until it is empty, so nothing carries over from
 * one call to the next.
 */
#include "tracerules.h"

namespace forms {

namespace {

std::string_view trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r\n\v\f");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n\v\f");
    return text.substr(first, last - first + 1);
}

// The next rule of a list, trimmed, and the rest of the list after it.
std::string_view nextRule(std::string_view &rules, std::string_view separators)
{
    const auto end = rules.find_first_of(separators);
    const std::string_view rule = trimmed(rules.substr(0, end));
    // With no separator left, end + 1 would wrap to 0 and return the same list for ever; the empty
    // view ends the callers' loops.
    rules = end == std::string_view::npos ? std::string_view() : rules.substr(end + 1);
    return rule;
}

// A star counts only at the ends: "forms.*" compares the prefix "forms.", "*event" a suffix,
// "*or*" finds "or" anywhere.
bool matches(std::string_view pattern, std::string_view category)
{
    // A lone star is prefix and suffix at once, and the second removal would act on an empty view.
    if (pattern == "*")
        return true;
    const bool prefix = pattern.ends_with('*');
    const bool suffix = pattern.starts_with('*');
    if (prefix)
        pattern.remove_suffix(1);
    if (suffix)
        pattern.remove_prefix(1);
    if (prefix && suffix)
        return category.find(pattern) != std::string_view::npos;
    if (prefix)
        return category.starts_with(pattern);
    if (suffix)
        return category.ends_with(pattern);
    return category == pattern;
}

} // namespace

bool traceRuleEnabled(std::string_view rules, std::string_view category)
{
    bool enabled = false;
    while (!rules.empty()) {
        const std::string_view rule = nextRule(rules, ";\n");
        const auto equals = rule.find('=');
        if (equals == std::string_view::npos)
            continue;
        std::string_view pattern = trimmed(rule.substr(0, equals));
        const std::string_view value = trimmed(rule.substr(equals + 1));
        if (value != "true" && value != "false")
            continue;
        // The trace is written at the debug level; rules for other levels leave it alone.
        bool otherLevel = false;
        for (std::string_view level : {".info", ".warning", ".critical"}) {
            if (pattern.ends_with(level))
                otherLevel = true;
        }
        if (otherLevel)
            continue;
        // "forms.event.debug" becomes "forms.event", the category's own name.
        if (pattern.ends_with(".debug"))
            pattern.remove_suffix(6);
        if (matches(pattern, category))
            enabled = value == "true";
    }
    return enabled;
}

std::string traceRulesFromQuery(std::string_view values)
{
    std::string rules;
    while (!values.empty()) {
        const std::string_view rule = nextRule(values, ",;\n");
        if (rule.empty())
            continue;
        if (!rules.empty())
            rules += ';';
        rules += rule;
        // "forms.event,forms.property=false" gives "forms.event=true;forms.property=false".
        if (rule.find('=') == std::string_view::npos)
            rules += "=true";
    }
    return rules;
}

} // namespace forms

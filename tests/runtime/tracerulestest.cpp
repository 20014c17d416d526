/*
 * Checks two steps of trace configuration as tables of cases. One table gives a rule string and
 * whether forms.event and forms.property end up enabled under it; the other gives the text of a
 * page's trace parameters and the rule string it must turn into. The second step's output has the
 * syntax that the first step reads.
 */
#include "forms/core/tracerules.h"

#include <gtest/gtest.h>

namespace {

// The expected answers for two categories under one rule string. The tag becomes part of the
// test's name, so it must be unique in its table and hold only letters, digits and underscores.
struct RuleCase
{
    const char *tag;
    const char *rules;
    bool event;
    bool property;
};

class TraceRulesTest : public testing::TestWithParam<RuleCase>
{
};

TEST_P(TraceRulesTest, TheLastMatchingRuleDecides)
{
    EXPECT_EQ(forms::traceRuleEnabled(GetParam().rules, "forms.event"), GetParam().event);
    EXPECT_EQ(forms::traceRuleEnabled(GetParam().rules, "forms.property"), GetParam().property);
}

// Both categories start disabled and rules apply in order: "forms.*=true;forms.event=false"
// enables both, then disables forms.event alone, giving false and true. A rule without a true or
// false value changes nothing, nor does one for the warning level.
INSTANTIATE_TEST_SUITE_P(
    Trace, TraceRulesTest,
    testing::Values(RuleCase{"none", "", false, false},
                    RuleCase{"both", "forms.*=true", true, true},
                    RuleCase{"one", "forms.event=true", true, false},
                    RuleCase{"everything", "*=true", true, true},
                    RuleCase{"suffix", "*.property=true", false, true},
                    RuleCase{"infix", "*rms.ev*=true", true, false},
                    RuleCase{"later_rule_wins", "forms.*=true;forms.event=false", false, true},
                    RuleCase{"lines_as_separators", "forms.*=true\nforms.property=false", true, false},
                    RuleCase{"debug_level", "forms.*.debug=true", true, true},
                    RuleCase{"other_level_leaves_it_alone", "forms.*=true;forms.*.warning=false", true, true},
                    RuleCase{"spaces", "  forms.event = true ", true, false},
                    RuleCase{"not_a_boolean", "forms.*=yes", false, false},
                    RuleCase{"no_value", "forms.*", false, false},
                    RuleCase{"other_category", "qt.*=true", false, false}),
    [](const testing::TestParamInfo<RuleCase> &info) { return std::string(info.param.tag); });

// A page's address: the values of its trace parameters, one a line, and the
// rules they come to.
struct QueryCase
{
    const char *tag;
    const char *values;
    const char *rules;
};

class TraceQueryTest : public testing::TestWithParam<QueryCase>
{
};

TEST_P(TraceQueryTest, BecomesLoggingRules)
{
    EXPECT_EQ(forms::traceRulesFromQuery(GetParam().values), GetParam().rules);
}

// A rule without a value gains "=true", and commas, semicolons and line breaks all become single
// semicolons: "forms.*\nforms.event=false" gives "forms.*=true;forms.event=false". Empty rules and
// surrounding spaces are dropped.
INSTANTIATE_TEST_SUITE_P(
    Trace, TraceQueryTest,
    testing::Values(QueryCase{"none", "", ""},
                    QueryCase{"category_alone_is_switched_on", "forms.*", "forms.*=true"},
                    QueryCase{"value_kept", "forms.event=false", "forms.event=false"},
                    QueryCase{"commas_and_semicolons", "forms.*,forms.event=false;forms.property",
                              "forms.*=true;forms.event=false;forms.property=true"},
                    QueryCase{"several_parameters_in_order", "forms.*\nforms.event=false",
                              "forms.*=true;forms.event=false"},
                    QueryCase{"spaces_and_empty_rules", " , forms.event ;;\n\t", "forms.event=true"}),
    [](const testing::TestParamInfo<QueryCase> &info) { return std::string(info.param.tag); });

} // namespace

#include "forms/core/tracerules.h"

#include <gtest/gtest.h>

namespace {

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

} // namespace

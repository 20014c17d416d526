/*
 * Checks the accessible name and description that the core derives from a control's layout alone,
 * with no form or window involved. Each case pairs a layout with both expected strings, and the
 * two parameterised tests run over the same table, so a new case is checked for its name and its
 * description at once.
 */
#include "forms/core/controlclass.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using forms::ControlClass;
using forms::ControlLayout;

struct NameCase
{
    // Becomes the end of the test's name, so it must be unique and hold only ASCII letters, digits
    // and underscores.
    const char *tag;
    ControlLayout layout;
    std::u16string name;
    // Empty when a case leaves it out, and then the case demands that no description is given: the
    // label's u"unused" must not turn up here.
    std::u16string description;
};

class AccessibleNameTest : public testing::TestWithParam<NameCase>
{
};

TEST_P(AccessibleNameTest, NamesEachControlByWhatTellsItApart)
{
    EXPECT_EQ(std::u16string(forms::accessibleName(GetParam().layout)), GetParam().name);
}

TEST_P(AccessibleNameTest, DescribesOnlyWhatTheNameDoesNotSay)
{
    EXPECT_EQ(std::u16string(forms::accessibleDescription(GetParam().layout)), GetParam().description);
}

INSTANTIATE_TEST_SUITE_P(
    ControlClass, AccessibleNameTest,
    testing::Values(
        NameCase{"label_by_its_caption",
                 {.type = ControlClass::Label, .caption = u"价格核算", .description = u"unused"}, u"价格核算"},
        NameCase{"picture_by_what_it_shows", {.type = ControlClass::Image, .description = u"上衣"}, u"上衣"},
        NameCase{"list_by_its_stored_text", {.type = ControlClass::ComboBox, .text = u"上衣(二款）"}, u"上衣(二款）"},
        NameCase{"button_by_its_caption",
                 {.type = ControlClass::CommandButton, .caption = u"价格核算", .toolTipText = u"tip"}, u"价格核算",
                 u"tip"},
        NameCase{"picture_button_by_what_it_does",
                 {.type = ControlClass::CommandButton, .toolTipText = u"放大", .description = u"plus"}, u"放大"},
        NameCase{"picture_button_without_tooltip_by_its_picture",
                 {.type = ControlClass::CommandButton, .description = u"向右的箭头"}, u"向右的箭头"},
        NameCase{"text_box_by_its_description",
                 {.type = ControlClass::TextBox, .description = u"购物结果", .text = u"购物结果提示"}, u"购物结果"},
        NameCase{"timer_unnamed", {.type = ControlClass::Timer}, u""}),
    [](const testing::TestParamInfo<NameCase> &info) { return std::string(info.param.tag); });

} // namespace

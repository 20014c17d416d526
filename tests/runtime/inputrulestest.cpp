// What the core makes of the user's input on windowed controls, whatever the
// backend: a drop-down list's steps and wheel, and where Tab moves the focus.
#include "fakeplatform.h"

#include "forms/combobox.h"
#include "forms/core/trace.h"
#include "forms/form.h"
#include "forms/layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using forms::ControlClass;

constexpr std::u16string_view Items[] = {u"一", u"二", u"三"};

// Listed out of tab order on purpose of the checks below: by tabIndex the walk is Combo1 (0),
// Text1 (1), Command1 (2). Label1 shares index 1 with Text1 but takes no place in it. Combo1's
// starting text is none of its Items, so a new form begins with no item chosen.
constexpr forms::ControlLayout Controls[] = {
    {.name = "Command1", .type = ControlClass::CommandButton, .width = 1000, .height = 500, .tabIndex = 2,
     .caption = u"好"},
    {.name = "Combo1", .type = ControlClass::ComboBox, .top = 600, .width = 1500, .height = 330, .tabIndex = 0,
     .text = u"选择", .list = Items},
    {.name = "Label1", .type = ControlClass::Label, .top = 1200, .width = 1000, .height = 300, .tabIndex = 1,
     .caption = u"标题"},
    {.name = "Text1", .type = ControlClass::TextBox, .top = 1600, .width = 1500, .height = 330, .tabIndex = 1},
};

const forms::FormLayout Layout = {.caption = u"Input", .clientWidth = 3000, .clientHeight = 3000,
                                  .controls = Controls};

class InputForm : public forms::Form
{
public:
    // The base is built from Layout before the members, so comboBox can find the control by name
    // and bind the reference.
    InputForm()
        : Form(Layout), Combo1(comboBox("Combo1"))
    {
        on(Combo1, forms::Event::Click, &InputForm::comboClicked);
    }

    std::u16string shown() const { return Combo1.peer()->text(); }
    // Goes straight to the peer, as typed text would, and must raise no Click itself, since the
    // step tests count every one.
    void show(std::u16string_view text) { Combo1.peer()->setText(text); }

    forms::ComboBox &Combo1;
    std::vector<std::u16string> clicks; // the text each Click found

private:
    // Reads the text while the event runs, so a Click raised before the new item is shown would
    // record the old text and fail the comparison.
    void comboClicked() { clicks.push_back(Combo1.peer()->text()); }
};

struct StepCase
{
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char *tag;
    std::u16string_view from;
    // 1 goes down the list, -1 goes up.
    int by;
    std::u16string_view to; // empty: no choice
};

class ListStepTest : public testing::TestWithParam<StepCase>
{
};

TEST_P(ListStepTest, ChoosesTheNeighbouringItemOnce)
{
    InputForm form;
    form.show(GetParam().from);
    form.Combo1.step(GetParam().by);
    if (GetParam().to.empty()) {
        EXPECT_TRUE(form.clicks.empty());
        EXPECT_EQ(form.shown(), GetParam().from);
    } else {
        // Compares the whole list, so a second Click for the same step fails too.
        EXPECT_EQ(form.clicks, std::vector<std::u16string>{std::u16string(GetParam().to)});
    }
}

INSTANTIATE_TEST_SUITE_P(
    ComboBox, ListStepTest,
    testing::Values(StepCase{"down_from_no_item_to_the_first", u"选择", 1, u"一"},
                    StepCase{"up_from_no_item_to_the_last", u"选择", -1, u"三"},
                    StepCase{"down_to_the_next", u"一", 1, u"二"},
                    StepCase{"up_to_the_previous", u"二", -1, u"一"},
                    StepCase{"not_past_the_last", u"三", 1, u""},
                    StepCase{"not_before_the_first", u"一", -1, u""},
                    StepCase{"typed_text_of_no_item_starts_anew", u"二x", 1, u"一"}),
    [](const testing::TestParamInfo<StepCase> &info) { return std::string(info.param.tag); });

TEST(ComboBox, ChoiceFromTheOpenListShowsTheItemBeforeClick)
{
    InputForm form;
    // Indices count from zero: 2 is the third item, and 3 is the first one past the end.
    form.Combo1.choose(2);
    form.Combo1.choose(3); // past the items: nothing
    EXPECT_EQ(form.clicks, std::vector<std::u16string>{u"三"});
}

TEST(ComboBox, WheelStepsANotchAtATimeOnlyWithTheFocus)
{
    InputForm form;
    form.Combo1.wheel(120, false);
    EXPECT_TRUE(form.clicks.empty());
    // Half notches add up, and a rest left without the focus is dropped.
    form.Combo1.wheel(60, true);
    EXPECT_TRUE(form.clicks.empty());
    form.Combo1.wheel(60, true);
    // Two notches of 120 in one call give two Clicks, 二 and then 三. The negative turns at the end
    // complete just one notch back, to 二.
    form.Combo1.wheel(240, true);
    form.Combo1.wheel(60, true);
    form.Combo1.wheel(60, false);
    form.Combo1.wheel(-60, true);
    form.Combo1.wheel(-120, true);
    EXPECT_EQ(form.clicks, (std::vector<std::u16string>{u"一", u"二", u"三", u"二"}));
}

class FocusOrderTest : public testing::TestWithParam<bool>
{
protected:
    // The backend's settings outlive a test, so they are set before the form is made and put back
    // to their defaults afterwards.
    void SetUp() override { fakeBackend().settings.focusWraps = GetParam(); }
    void TearDown() override { fakeBackend().settings = {}; }
};

TEST_P(FocusOrderTest, TabFollowsTabIndexAcrossWindowedControls)
{
    InputForm form;
    const auto &order = fakeWindowOf(form).focusOrder;
    // Stops the test here on a wrong count, as the lines below index three entries.
    ASSERT_EQ(order.size(), 3u); // the label takes no focus
    EXPECT_EQ(order[0]->name(), "Combo1");
    EXPECT_EQ(order[1]->name(), "Text1");
    EXPECT_EQ(order[2]->name(), "Command1");
    EXPECT_EQ(form.nextInFocusOrder(order[0], false), order[1]);
    // The second argument asks for the control before, as Shift+Tab does.
    EXPECT_EQ(form.nextInFocusOrder(order[1], true), order[0]);
    const bool wraps = GetParam();
    EXPECT_EQ(form.nextInFocusOrder(order[2], false), wraps ? order[0] : nullptr);
    EXPECT_EQ(form.nextInFocusOrder(order[0], true), wraps ? order[2] : nullptr);
    // The form is not itself in the order, so it has no neighbour even where the focus wraps.
    EXPECT_EQ(form.nextInFocusOrder(&form, false), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Form, FocusOrderTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool> &info) {
                             return std::string(info.param ? "window_keeps_the_keys" : "page_takes_them_on");
                         });

} // namespace

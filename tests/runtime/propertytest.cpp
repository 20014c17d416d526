/*
 * Stores floats into an image's position and size properties from inside a click handler and
 * checks which are taken and which end the form with an error. Each case builds a form, puts the
 * store in its onClick and dispatches a click, so a refused value goes through the runtime's own
 * event handling to the error reporter. The fixture's reporter gathers these errors in a vector,
 * which the test reads along with the property's value and the fake window's end status. One
 * further test reads the height of a form that was never shown.
 */
#include "fakeplatform.h"

#include "forms/core/formaccess.h"
#include "forms/errorreport.h"
#include "forms/form.h"
#include "forms/image.h"
#include "forms/layout.h"
#include "forms/runtimeerror.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using forms::ControlClass;
using forms::ControlLayout;
using forms::ErrorCode;
using forms::FloatProperty;
using forms::Image;

constexpr ControlLayout Controls[] = {
    {.name = "Command1", .type = ControlClass::CommandButton, .left = 150, .top = 150, .width = 1215,
     .height = 615, .tabIndex = 0},
    {.name = "Image1", .type = ControlClass::Image, .left = 1500, .top = 1500, .width = 1500, .height = 1500},
};

constexpr forms::FormLayout Layout{.clientWidth = 6000, .clientHeight = 4500, .clientLeft = 60, .clientTop = 345,
                                   .controls = Controls};

// Runs what a test gives it when its button is clicked.
class StoreForm : public forms::Form
{
public:
    // Both members are references to controls that the base class builds from Layout, so they are
    // valid only as long as the form itself.
    StoreForm()
        : Form(Layout), Command1(control("Command1")), Image1(image("Image1"))
    {
        on(Command1, forms::Event::Click, &StoreForm::Command1_Click);
    }

    forms::Control &Command1;
    Image &Image1;
    std::function<void()> onClick;

private:
    // Calling an empty std::function throws, so a test sets onClick before it dispatches a click.
    void Command1_Click() { onClick(); }
};

class PropertyTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The reporter keeps a pointer to this fixture, so TearDown must take it out before the
        // fixture and its vector are gone.
        forms::setErrorReporter([this](const forms::RuntimeError &error) { errors.push_back(error); });
    }

    void TearDown() override { forms::setErrorReporter(nullptr); }

    std::vector<forms::RuntimeError> errors;
};

// Before the window system has placed the window, its height is the client
// area's and the frame's stored with the layout.
TEST_F(PropertyTest, HeightBeforeShownIncludesTheStoredFrame)
{
    const StoreForm unshown;
    EXPECT_EQ(float(unshown.Height), 4500.0f + 345.0f + 60.0f);
}

struct StoreCase
{
    const char *tag;
    const char *property;
    // A pointer to member, so one test body can store into whichever property a case names.
    FloatProperty Image::*member;
    float value;
    bool accepted;
};

class RefusedStoreTest : public PropertyTest, public testing::WithParamInterface<StoreCase>
{
};

// A position must be finite and a size also not negative; a refused value
// ends the program with the property named and leaves the stored one.
TEST_P(RefusedStoreTest, StoresOnlyFiniteValuesAndSizesNotNegative)
{
    const StoreCase &test = GetParam();
    StoreForm form;
    FloatProperty &target = form.Image1.*test.member;
    const float before = target.value();
    form.onClick = [&] { target = test.value; };
    forms::FormAccess::dispatch(form, form.Command1, forms::Event::Click);

    if (test.accepted) {
        EXPECT_TRUE(errors.empty());
        EXPECT_EQ(target.value(), test.value);
        // Minus zero compares equal to zero, so the comparison above cannot tell them apart; the
        // sign bit does.
        EXPECT_EQ(std::signbit(target.value()), std::signbit(test.value)) << "minus zero stays minus zero";
        EXPECT_FALSE(form.hasEnded());
    } else {
        // Stops the test here when nothing was reported, as errors[0] is read next.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].code(), ErrorCode::InvalidPropertyValue);
        EXPECT_NE(errors[0].message().find("Image1." + std::string(test.property)), std::string::npos)
            << errors[0].message();
        EXPECT_EQ(target.value(), before);
        EXPECT_EQ(fakeWindowOf(form).endStatus, 1);
    }
}

constexpr float Infinity = std::numeric_limits<float>::infinity();
// NaN is unequal even to itself, so it can stand only in refused cases, where the property is
// compared with its earlier value and not with the one stored.
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Property, RefusedStoreTest,
    testing::Values(StoreCase{"width_infinite", "Width", &Image::Width, Infinity, false},
                    StoreCase{"width_not_a_number", "Width", &Image::Width, NaN, false},
                    StoreCase{"width_negative", "Width", &Image::Width, -1.0f, false},
                    StoreCase{"height_negative_zero", "Height", &Image::Height, -0.0f, true},
                    StoreCase{"height_zero", "Height", &Image::Height, 0.0f, true},
                    StoreCase{"height_largest", "Height", &Image::Height, std::numeric_limits<float>::max(), true},
                    StoreCase{"left_negative", "Left", &Image::Left, -1e30f, true},
                    StoreCase{"left_infinite", "Left", &Image::Left, -Infinity, false},
                    StoreCase{"top_not_a_number", "Top", &Image::Top, NaN, false}),
    [](const testing::TestParamInfo<StoreCase> &info) { return std::string(info.param.tag); });

} // namespace

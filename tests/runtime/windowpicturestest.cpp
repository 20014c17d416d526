/*
 * Checks which error a form reports when several of its pictures cannot be loaded. Each case
 * builds a layout from a wallpaper and a list of images, expects the form's constructor to throw,
 * and compares the error's code and the file name ending its message. A second form with a good
 * picture then has to come up without an error.
 */
#include "fakeplatform.h"

#include "forms/form.h"
#include "forms/layout.h"
#include "forms/runtimeerror.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using forms::ControlClass;
using forms::ControlLayout;
using forms::ErrorCode;

// A window's pictures may be checked side by side while it is made; what it
// reports is still the first picture, in load order, that fails.
struct WindowCase
{
    const char *tag;
    const char *wallpaper;
    std::vector<const char *> pictures; // of its images, front to back
    ErrorCode code;
    std::string failed;
};

class WindowPicturesTest : public testing::TestWithParam<WindowCase>
{
protected:
    static void SetUpTestSuite()
    {
        // missing.png, which the cases also use, is not registered here, so loading it ends in
        // FileNotFound.
        for (const char *name : {"fine.png", "damaged1.png", "damaged2.png"})
            addFakeResource(name, pngBytes(20, 30));
    }
};

TEST_P(WindowPicturesTest, ReportsTheFirstPictureThatFails)
{
    const WindowCase &test = GetParam();
    std::vector<ControlLayout> controls;
    for (const char *picture : test.pictures)
        controls.push_back({.name = "Image", .type = ControlClass::Image, .width = 300, .height = 300,
                            .picture = picture, .stretch = true});
    const forms::FormLayout layout{.clientWidth = 3000, .clientHeight = 3000, .picture = test.wallpaper,
                                   .controls = controls};
    try {
        forms::Form form(layout);
        // FAIL returns from the test, so the second form below is tried only after an error was
        // caught.
        FAIL() << "the window was made";
    } catch (const forms::RuntimeError &error) {
        EXPECT_EQ(error.code(), test.code);
        // The ": " in front makes the whole file name count, not just its ending.
        EXPECT_TRUE(error.message().ends_with(": " + test.failed)) << error.message();
    }
    // The next window starts afresh.
    const ControlLayout fine[] = {{.name = "Image", .type = ControlClass::Image, .picture = "fine.png"}};
    EXPECT_NO_THROW(forms::Form(forms::FormLayout{.controls = fine}));
}

// Swapping damaged1.png and missing.png swaps the expected error, so position decides and not the
// kind of failure. The wallpaper comes before the images: damaged2.png is reported although
// damaged1.png fails too.
INSTANTIATE_TEST_SUITE_P(
    Form, WindowPicturesTest,
    testing::Values(
        WindowCase{"damaged_then_damaged", "", {"fine.png", "damaged1.png", "damaged2.png"},
                   ErrorCode::InvalidPicture, "damaged1.png"},
        WindowCase{"damaged_then_missing", "", {"damaged1.png", "missing.png"}, ErrorCode::InvalidPicture,
                   "damaged1.png"},
        WindowCase{"missing_then_damaged", "", {"missing.png", "damaged1.png"}, ErrorCode::FileNotFound,
                   "missing.png"},
        WindowCase{"wallpaper_first", "damaged2.png", {"damaged1.png"}, ErrorCode::InvalidPicture,
                   "damaged2.png"}),
    [](const testing::TestParamInfo<WindowCase> &info) { return std::string(info.param.tag); });

} // namespace

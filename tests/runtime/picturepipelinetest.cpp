#include "fakeplatform.h"

#include "forms/picture.h"
#include "forms/core/picturebatch.h"
#include "forms/core/pictureinfo.h"
#include "forms/core/picturescale.h"
#include "forms/runtimeerror.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using forms::PictureFormat;
using forms::PictureFrame;
using forms::Size;

// Which image of an icon file is shown, for a box on a screen: the one rule
// every backend follows.
struct FrameCase
{
    const char *tag;
    std::vector<PictureFrame> frames;
    Size box;
    double scale;
    int chosen;
};

class FrameChooserTest : public testing::TestWithParam<FrameCase>
{
};

TEST_P(FrameChooserTest, ChoosesTheImageThatFillsTheBoxBest)
{
    const FrameCase &test = GetParam();
    EXPECT_EQ(forms::chooseFrame(test.frames, test.box, test.scale), test.chosen);
}

INSTANTIATE_TEST_SUITE_P(
    Icons, FrameChooserTest,
    testing::Values(
        FrameCase{"exact_size", {{16, 16, 4}, {32, 32, 4}, {48, 48, 4}}, {32, 32}, 1.0, 1},
        FrameCase{"smallest_that_covers", {{64, 64, 4}, {16, 16, 4}, {48, 48, 4}}, {32, 32}, 1.0, 2},
        FrameCase{"none_covers_the_largest", {{16, 16, 4}, {32, 32, 4}, {24, 24, 4}}, {40, 40}, 1.0, 1},
        FrameCase{"device_pixels_of_a_high_dpi_screen", {{16, 16, 4}, {32, 32, 4}, {64, 64, 4}}, {32, 32}, 2.0, 2},
        FrameCase{"fractional_scale_rounds_up", {{32, 32, 4}, {40, 40, 4}, {48, 48, 4}}, {32, 32}, 1.25, 1},
        FrameCase{"more_colours_between_equals", {{32, 32, 8}, {32, 32, 32}, {32, 32, 4}}, {32, 32}, 1.0, 1},
        FrameCase{"first_of_true_equals", {{32, 32, 8}, {32, 32, 8}}, {32, 32}, 1.0, 0},
        FrameCase{"size_before_colours", {{48, 48, 32}, {32, 32, 4}}, {32, 32}, 1.0, 1},
        FrameCase{"both_sides_must_cover", {{64, 16, 32}, {32, 32, 4}}, {20, 20}, 1.0, 1},
        FrameCase{"a_small_box", {{16, 16, 4}, {32, 32, 32}}, {12, 12}, 1.0, 0},
        FrameCase{"one_image", {{4000, 3000, 0}}, {137, 137}, 1.0, 0}),
    [](const testing::TestParamInfo<FrameCase> &info) { return std::string(info.param.tag); });

// The size the shown image of a picture decodes at when it loads, for the
// box of its first paint: a JPEG at the eighth of each side that covers the
// box, unless that would take more than the memory budget (256 MB, 8192 x 8192
// pixels of 4 bytes), when it takes the smallest.
struct LoadSizeCase
{
    const char *tag;
    PictureFormat format;
    Size natural;
    Size box;
    double scale;
    Size decoded;
};

class LoadSizeTest : public testing::TestWithParam<LoadSizeCase>
{
};

TEST_P(LoadSizeTest, DecodesForTheBoxWithinTheBudget)
{
    const LoadSizeCase &test = GetParam();
    EXPECT_EQ(forms::loadSize(test.format, test.natural, test.box, test.scale), test.decoded);
}

INSTANTIATE_TEST_SUITE_P(
    Budget, LoadSizeTest,
    testing::Values(
        LoadSizeCase{"jpeg_no_box_smallest", PictureFormat::Jpeg, {4000, 3000}, {}, 1.0, {500, 375}},
        LoadSizeCase{"jpeg_between_two_scales", PictureFormat::Jpeg, {4000, 3000}, {600, 400}, 1.0, {1000, 750}},
        LoadSizeCase{"jpeg_box_in_device_pixels", PictureFormat::Jpeg, {4000, 3000}, {300, 200}, 2.0, {1000, 750}},
        LoadSizeCase{"jpeg_larger_box_whole", PictureFormat::Jpeg, {400, 300}, {900, 900}, 1.0, {400, 300}},
        LoadSizeCase{"jpeg_odd_sides_round_up", PictureFormat::Jpeg, {1001, 999}, {}, 1.0, {126, 125}},
        LoadSizeCase{"jpeg_at_the_budget", PictureFormat::Jpeg, {16384, 16384}, {8192, 8192}, 1.0, {8192, 8192}},
        LoadSizeCase{"jpeg_a_pixel_past_the_budget", PictureFormat::Jpeg, {16384, 16384}, {8193, 8192}, 1.0,
                     {2048, 2048}},
        LoadSizeCase{"png_the_box", PictureFormat::Png, {800, 600}, {137, 137}, 1.0, {137, 137}},
        LoadSizeCase{"png_no_larger_than_itself", PictureFormat::Png, {100, 50}, {137, 137}, 1.0, {100, 50}},
        LoadSizeCase{"png_no_box_whole", PictureFormat::Png, {100, 50}, {}, 1.0, {100, 50}}),
    [](const testing::TestParamInfo<LoadSizeCase> &info) { return std::string(info.param.tag); });

TEST(PictureBudget, HoldsUpToItsLastPixel)
{
    EXPECT_TRUE(forms::withinBudget({8192, 8192}));
    EXPECT_FALSE(forms::withinBudget({8192, 8193}));
    EXPECT_FALSE(forms::withinBudget({65535, 65535}));
    EXPECT_FALSE(forms::withinBudget({2145374074, 2086344439}));
}

class PipelineTest : public testing::Test
{
protected:
    void SetUp() override { fakeCodec().reset(); }
    void TearDown() override { fakeCodec().reset(); }

    static forms::Picture load(const std::string &name, std::string bytes, Size box = {})
    {
        const forms::PictureInfo info = forms::inspectPicture(name, bytes);
        return forms::decodePicture(name, std::move(bytes), info, box);
    }
};

// Loading checks every image of a file: the shown one decodes for its box,
// the others small; one damaged image refuses the file.
TEST_F(PipelineTest, DecodesEveryImageOfAnIcon)
{
    std::string icon = std::string("\0\0\1\0\3\0", 6);
    const int sides[] = {16, 32, 256};
    std::size_t offset = 6 + 3 * 16;
    for (const int side : sides) {
        const char stored = char(side & 0xFF);
        icon += std::string{stored, stored, 0, 0, 1, 0, 32, 0, 8, 0, 0, 0, char(offset), 0, 0, 0};
        offset += 8;
    }
    icon += std::string(3 * 8, '\0');
    load("globe.ico", icon, {32, 32});
    const std::vector<FakePictureCodec::Started> &started = fakeCodec().started;
    ASSERT_EQ(started.size(), 3u);
    EXPECT_EQ(started[0].request.size, (Size{16, 16}));
    EXPECT_FALSE(started[0].request.shown);
    EXPECT_EQ(started[1].request.size, (Size{32, 32}));
    EXPECT_TRUE(started[1].request.shown);
    EXPECT_EQ(started[2].request.size, (Size{64, 64}));
    EXPECT_EQ(started[2].request.frame, 2);
}

TEST_F(PipelineTest, OutsideAWindowEachPictureIsWaitedForAsItLoads)
{
    load("fine.png", pngBytes(20, 30));
    ASSERT_EQ(fakeCodec().finishedInOrder.size(), 1u);
    EXPECT_FALSE(fakeCodec().started[0].request.sideBySide);
    try {
        load("style.png", damagedPng(pngBytes(20, 30)));
        FAIL() << "the damaged picture loaded";
    } catch (const forms::RuntimeError &error) {
        EXPECT_EQ(error.message(), "Invalid picture (damaged data): style.png");
    }
}

TEST_F(PipelineTest, AFormatThePlatformCannotDecodeIsRefusedByName)
{
    fakeCodec().undecodable = PictureFormat::Png;
    try {
        load("style.png", pngBytes(20, 30));
        FAIL() << "the picture loaded";
    } catch (const forms::RuntimeError &error) {
        EXPECT_EQ(error.code(), forms::ErrorCode::InvalidPicture);
        EXPECT_NE(error.message().find("PNG"), std::string::npos) << error.message();
    }
    EXPECT_TRUE(fakeCodec().started.empty());
}

// The pictures of a window decode side by side and end in whatever order;
// the window reports the first damaged one in load order all the same, once
// every decode has ended.
struct BatchCase
{
    const char *tag;
    std::vector<const char *> pictures;
    std::vector<std::size_t> endingEarly; // decodes that end before the window waits, in that order
    std::string failed;                   // empty when every picture is whole
};

class LoadOrderTest : public PipelineTest, public testing::WithParamInterface<BatchCase>
{
};

TEST_P(LoadOrderTest, ReportsTheFirstDamagedPictureInLoadOrder)
{
    const BatchCase &test = GetParam();
    std::string failed;
    {
        forms::PictureBatch batch;
        for (const char *name : test.pictures) {
            const std::string file = name;
            load(file, file.starts_with(DamagedPrefix) ? damagedPng(pngBytes(20, 30)) : pngBytes(20, 30));
        }
        // Nothing was waited for while the window was made.
        EXPECT_TRUE(fakeCodec().finishedInOrder.empty());
        for (const std::size_t index : test.endingEarly)
            fakeCodec().finish(index);
        try {
            batch.finish();
        } catch (const forms::RuntimeError &error) {
            failed = error.message();
        }
    }
    EXPECT_EQ(failed, test.failed.empty() ? "" : "Invalid picture (damaged data): " + test.failed);
    ASSERT_EQ(fakeCodec().started.size(), test.pictures.size());
    for (const FakePictureCodec::Started &decode : fakeCodec().started) {
        EXPECT_TRUE(decode.request.sideBySide);
        EXPECT_TRUE(decode.finished);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Window, LoadOrderTest,
    testing::Values(
        BatchCase{"all_whole", {"a.png", "b.png", "c.png"}, {2, 0}, ""},
        BatchCase{"later_damaged_ends_first", {"a.png", "damaged1.png", "damaged2.png"}, {2}, "damaged1.png"},
        BatchCase{"reverse_order", {"damaged1.png", "b.png", "damaged2.png"}, {2, 1, 0}, "damaged1.png"},
        BatchCase{"only_the_last_damaged", {"a.png", "b.png", "damaged2.png"}, {2}, "damaged2.png"},
        BatchCase{"none_ended_early", {"damaged1.png", "damaged2.png"}, {}, "damaged1.png"}),
    [](const testing::TestParamInfo<BatchCase> &info) { return std::string(info.param.tag); });

// A window left by another error still waits for its decodes, which read
// their pictures' bytes, and reports none of them.
TEST_F(PipelineTest, AnUnfinishedBatchWaitsQuietly)
{
    {
        forms::PictureBatch batch;
        load("damaged1.png", damagedPng(pngBytes(20, 30)));
    }
    ASSERT_EQ(fakeCodec().started.size(), 1u);
    EXPECT_TRUE(fakeCodec().started[0].finished);
    EXPECT_EQ(forms::PictureBatch::current(), nullptr);
}

} // namespace

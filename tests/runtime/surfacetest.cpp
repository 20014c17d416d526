/*
 * Drives a form's surface through a fake window, painter, codec and clock, and checks what it
 * paints, which control a point hits, which events the mouse and the space key raise, and how
 * often a running handler's changes reach the window. The fixture registers the pictures that the
 * layouts name and listens to the runtime's event trace, so tests see events in the order raised,
 * whether or not a handler is attached. The frame tests dispatch a click to the form, whose
 * handler moves an image and advances the fake clock after each move. Time therefore passes only
 * where a test says so, and the expected frames can be worked out exactly.
 */
#include "fakeplatform.h"

#include "forms/core/formaccess.h"
#include "forms/core/framepacer.h"
#include "forms/core/surface.h"
#include "forms/core/trace.h"
#include "forms/image.h"
#include "forms/layout.h"
#include "forms/picture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using forms::ControlClass;
using forms::ControlLayout;
using forms::FormLayout;
using forms::Point;
using forms::Rect;

namespace {

// At 96 dots per inch, 15 twips a pixel. Image1 lies over part of Image2.
constexpr ControlLayout Controls[] = {
    {.name = "Image1", .type = ControlClass::Image, .left = 150, .top = 150, .width = 1500, .height = 1500,
     .picture = "front.png", .stretch = true, .borderStyle = 1},
    {.name = "Image2", .type = ControlClass::Image, .left = 900, .top = 900, .width = 1500, .height = 1500,
     .picture = "back.png", .stretch = true},
    {.name = "Label1", .type = ControlClass::Label, .left = 3000, .top = 150, .width = 1500, .height = 300,
     .caption = u"Title", .hasBackColor = true},
    {.name = "Label2", .type = ControlClass::Label, .left = 3000, .top = 1500, .width = 3000, .height = 3000,
     .caption = u"Hello", .autoSize = true},
    {.name = "Command1", .type = ControlClass::CommandButton, .left = 4500, .top = 3000, .width = 1200,
     .height = 450, .tabIndex = 1},
    {.name = "Text1", .type = ControlClass::TextBox, .left = 4500, .top = 3600, .width = 1200, .height = 450,
     .tabIndex = 0},
};

// In pixels the client area is 6000 / 15 = 400 wide and 4500 / 15 = 300 high, which is the whole
// area that the painting test exposes.
constexpr FormLayout Layout{.caption = u"Surface", .clientWidth = 6000, .clientHeight = 4500, .controls = Controls};

// Only windowless controls: nothing to take the focus.
constexpr ControlLayout PictureOnly[] = {
    {.name = "Image1", .type = ControlClass::Image, .width = 1500, .height = 1500, .picture = "front.png"},
};

constexpr FormLayout PictureOnlyLayout{.clientWidth = 3000, .clientHeight = 3000, .controls = PictureOnly};

// The form under test, whose click handler does nothing until a test sets steps. The layout can be
// swapped, but it must have a control called Image1, which the constructor looks up.
class TestForm : public forms::Form
{
public:
    explicit TestForm(const FormLayout &layout = Layout)
        : Form(layout), Image1(image("Image1"))
    {
        on(*this, forms::Event::Click, &TestForm::Form_Click);
    }

    forms::Image &Image1;
    // Read only inside the handler's loop, so it may stay null while steps is 0; a test that sets
    // steps has to set the clock first.
    FakeClock *clock = nullptr;
    int steps = 0;
    std::int64_t stepNanoseconds = 5'000'000;

private:
    // Moves the front image one pixel at a time, 5 ms apart unless told.
    void Form_Click()
    {
        for (int i = 0; i < steps; ++i) {
            // Fifteen twips are one pixel, so no step is lost to rounding and each one changes two
            // rectangles, the old place and the new. The clock moves after the store, which puts
            // the first store at the very start of the handler.
            Image1.Left = Image1.Left + 15;
            clock->now += stepNanoseconds;
        }
    }
};

class SurfaceTest : public testing::Test
{
protected:
    // Runs once for each suite built on this fixture, before its first form. The pictures, 50 x 50
    // and 20 x 30, differ in size from the 100 x 100 boxes, so a stretched picture can be told
    // from one at its own size.
    static void SetUpTestSuite()
    {
        addFakeResource("front.png", pngBytes(50, 50));
        addFakeResource("back.png", pngBytes(20, 30));
    }

    void SetUp() override
    {
        // Only the event category is switched on, since the sink cuts a prefix of fixed length
        // from every line it gets: "forms.event: Image1 Click" is kept as "Image1 Click".
        forms::trace::setRules("forms.event=true");
        forms::trace::setSink([this](std::string_view line) {
            constexpr std::string_view Prefix = "forms.event: ";
            events.emplace_back(line.substr(Prefix.size()));
        });
    }

    // The sink writes to this fixture's vector, so it must be gone before the fixture is.
    void TearDown() override
    {
        forms::trace::setSink(nullptr);
        forms::trace::setRules("");
    }

    std::vector<std::string> events;
};

TEST_F(SurfaceTest, PaintsTheWindowThenItsControlsBackToFront)
{
    TestForm form;
    RecordingPainter painter;
    forms::FormAccess::surface(form)->paint(painter, {0, 0, 400, 300});
    // The layout lists the frontmost control first, so painting runs through it from the end.
    // Label2 is 200 x 200 in the layout but takes its text's 40 x 16, as it sizes itself; Label1
    // is filled first because it has a back colour. Image1's frame follows its picture, or the
    // picture would cover it. The button and the text box make no calls here.
    const std::vector<std::string> expected{
        "fill 0,0 400x300 face",
        "text 200,100 40x16 Hello",
        "fill 200,10 100x20",
        "text 200,10 100x20 Title",
        "picture back.png 60,60 100x100 in 60,60 100x100",
        "picture front.png 10,10 100x100 in 10,10 100x100",
        "frame 10,10 100x100",
    };
    EXPECT_EQ(painter.calls, expected);
}

TEST_F(SurfaceTest, PaintsOnlyWhatTheExposedPartShows)
{
    TestForm form;
    RecordingPainter painter;
    forms::FormAccess::surface(form)->paint(painter, {0, 0, 50, 40});
    // Image1 covers 10 to 109 both ways, so 40 x 30 of it lies in the exposed 50 x 40. The picture
    // is clipped to that, while the frame is still asked for with its full rectangle. Image2
    // starts at 60 and is left out.
    const std::vector<std::string> expected{
        "fill 0,0 50x40 face",
        "picture front.png 10,10 100x100 in 10,10 40x30",
        "frame 10,10 100x100",
    };
    EXPECT_EQ(painter.calls, expected);
}

TEST_F(SurfaceTest, AnUnstretchedPictureShowsAtItsOwnSize)
{
    TestForm form(PictureOnlyLayout);
    RecordingPainter painter;
    forms::FormAccess::surface(form)->paint(painter, {0, 0, 200, 200});
    // The box is 100 x 100, but without stretch the picture keeps its 50 x 50. It is the last
    // call, as this image has no border to be framed.
    EXPECT_EQ(painter.calls.back(), "picture front.png 0,0 50x50 in 0,0 50x50");
}

// Loading is told where each picture of a layout is first painted, so that
// a backend can decode it once for both: on a screen of half a device pixel a
// pixel, at half the box, no larger than the picture.
TEST_F(SurfaceTest, LoadsEachPictureForTheBoxOfItsFirstPaint)
{
    constexpr FormLayout WithWallpaper{.clientWidth = 3000, .clientHeight = 3000, .picture = "back.png",
                                       .controls = PictureOnly};
    // Set before the forms are built, so that it already holds when their pictures are loaded.
    fakeCodec().scale = 0.5;
    const TestForm stretched;
    // Stretched over a box of 100 pixels, which are 50 on the device: just the picture's own size.
    EXPECT_EQ(loadedFor(stretched.Image1.Picture.value()), (forms::Size{50, 50}));
    const TestForm unstretched(WithWallpaper);
    // Unstretched, the picture covers only its own 50 pixels, so 25 on the device are enough; the
    // form's own picture of 20 x 30 likewise comes to 10 x 15.
    EXPECT_EQ(loadedFor(unstretched.Image1.Picture.value()), (forms::Size{25, 25}));
    EXPECT_EQ(loadedFor(unstretched.picture()), (forms::Size{10, 15}));
    // A file that a handler loads has no box yet: whole.
    EXPECT_EQ(loadedFor(forms::decodePicture("loaded.png", pngBytes(20, 30))), (forms::Size{20, 30}));
    // The scale would otherwise stay at a half for the tests that run after this one.
    fakeCodec().reset();
}

struct HitCase
{
    const char *tag;
    Point point;
    const char *control;
};

class HitTest : public SurfaceTest, public testing::WithParamInterface<HitCase>
{
};

TEST_P(HitTest, FindsTheFrontmostControlUnderThePoint)
{
    TestForm form;
    EXPECT_EQ(forms::FormAccess::surface(form)->controlAt(GetParam().point).name(), GetParam().control);
}

// A rectangle's right and bottom edges lie outside it. Image1 starts at 10 and is 100 wide, so 109
// still hits it and 110 falls through to Image2. Label2 starts at 200 and its text is 40 wide, so
// 239 is its last column. Where no control lies, the form itself is the answer.
INSTANTIATE_TEST_SUITE_P(
    Surface, HitTest,
    testing::Values(HitCase{"front_image_alone", {20, 20}, "Image1"},
                    HitCase{"where_the_images_overlap", {70, 70}, "Image1"},
                    HitCase{"last_pixel_of_the_front_image", {109, 109}, "Image1"},
                    HitCase{"just_past_the_front_image", {110, 110}, "Image2"},
                    HitCase{"label", {210, 15}, "Label1"},
                    HitCase{"label_sized_to_its_text", {239, 115}, "Label2"},
                    HitCase{"past_that_text", {240, 115}, "Form1"},
                    HitCase{"no_control", {5, 5}, "Form1"}),
    [](const testing::TestParamInfo<HitCase> &info) { return std::string(info.param.tag); });

// What the window system reports of the left button: a press at its time, a
// release, or the loss of the mouse. The fake backend's double-click lasts
// 500 ms and reaches 4 pixels either way.
struct MouseStep
{
    // A cancel takes no point, so the one given in its step is not used.
    enum Kind { Press, Release, Cancel } kind;
    Point point;
    int milliseconds = 0; // of a press
};

struct MouseCase
{
    const char *tag;
    std::vector<MouseStep> steps;
    std::vector<std::string> events;
};

class MouseTest : public SurfaceTest, public testing::WithParamInterface<MouseCase>
{
};

// Plays the steps on a single surface, so that the press and click it remembers carry over from
// one step to the next. The events are read from the trace: Image1 has no handler here, yet its
// clicks are seen.
TEST_P(MouseTest, RaisesTheEventsOfThePlatform)
{
    TestForm form;
    forms::Surface &surface = *forms::FormAccess::surface(form);
    for (const MouseStep &step : GetParam().steps) {
        switch (step.kind) {
        case MouseStep::Press:
            surface.press(step.point, step.milliseconds);
            break;
        case MouseStep::Release:
            surface.release(step.point);
            break;
        case MouseStep::Cancel:
            surface.cancelPress();
            break;
        }
    }
    EXPECT_EQ(events, GetParam().events);
}

constexpr Point OnImage1{20, 20};
// Image2 reaches from 60 to 159 and Image1 ends at 109, so only Image2 lies under this point.
constexpr Point OnImage2{150, 150};
constexpr Point OnNothing{300, 250};

// A click needs press and release on the same control, though not at the same point. A second
// press makes a double-click up to and including the limits: 1500 - 1000 = 500 ms and 4 pixels
// count, 501 ms or 5 pixels do not, nor does a time earlier than the first. DblClick comes in
// place of the second Click. A third press starts a new pair even when it follows at once, so four
// quick clicks give two of each.
INSTANTIATE_TEST_SUITE_P(
    Surface, MouseTest,
    testing::Values(
        MouseCase{"click", {{MouseStep::Press, OnImage1}, {MouseStep::Release, OnImage1}}, {"Image1 Click"}},
        MouseCase{"click_on_no_control",
                  {{MouseStep::Press, OnNothing}, {MouseStep::Release, OnNothing}},
                  {"Form1 Click"}},
        MouseCase{"dragged_off_before_release", {{MouseStep::Press, OnImage1}, {MouseStep::Release, OnImage2}}, {}},
        MouseCase{"dragged_from_the_form_onto_an_image",
                  {{MouseStep::Press, OnNothing}, {MouseStep::Release, OnImage1}},
                  {}},
        MouseCase{"dragged_within_the_control",
                  {{MouseStep::Press, OnImage1}, {MouseStep::Release, {100, 100}}},
                  {"Image1 Click"}},
        MouseCase{"release_without_press", {{MouseStep::Release, OnImage1}}, {}},
        MouseCase{"mouse_lost_while_pressed",
                  {{MouseStep::Press, OnImage1}, {MouseStep::Cancel, {}}, {MouseStep::Release, OnImage1}},
                  {}},
        MouseCase{"double_click",
                  {{MouseStep::Press, OnNothing, 1000},
                   {MouseStep::Release, OnNothing},
                   {MouseStep::Press, OnNothing, 1200},
                   {MouseStep::Release, OnNothing}},
                  {"Form1 Click", "Form1 DblClick"}},
        MouseCase{"double_click_at_the_last_moment_and_pixel",
                  {{MouseStep::Press, {300, 250}, 1000},
                   {MouseStep::Release, OnNothing},
                   {MouseStep::Press, {304, 246}, 1500},
                   {MouseStep::Release, OnNothing}},
                  {"Form1 Click", "Form1 DblClick"}},
        MouseCase{"second_press_too_late",
                  {{MouseStep::Press, OnNothing, 1000},
                   {MouseStep::Release, OnNothing},
                   {MouseStep::Press, OnNothing, 1501},
                   {MouseStep::Release, OnNothing}},
                  {"Form1 Click", "Form1 Click"}},
        MouseCase{"second_press_too_far",
                  {{MouseStep::Press, {300, 250}, 1000},
                   {MouseStep::Release, {300, 250}},
                   {MouseStep::Press, {305, 250}, 1100},
                   {MouseStep::Release, {305, 250}}},
                  {"Form1 Click", "Form1 Click"}},
        MouseCase{"clock_gone_back",
                  {{MouseStep::Press, OnNothing, 1000},
                   {MouseStep::Release, OnNothing},
                   {MouseStep::Press, OnNothing, 900},
                   {MouseStep::Release, OnNothing}},
                  {"Form1 Click", "Form1 Click"}},
        MouseCase{"double_click_then_a_click",
                  {{MouseStep::Press, OnImage1, 1000},
                   {MouseStep::Release, OnImage1},
                   {MouseStep::Press, OnImage1, 1100},
                   {MouseStep::Release, OnImage1},
                   {MouseStep::Press, OnImage1, 1200},
                   {MouseStep::Release, OnImage1},
                   {MouseStep::Press, OnImage1, 1300},
                   {MouseStep::Release, OnImage1}},
                  {"Image1 Click", "Image1 DblClick", "Image1 Click", "Image1 DblClick"}}),
    [](const testing::TestParamInfo<MouseCase> &info) { return std::string(info.param.tag); });

TEST_F(SurfaceTest, MovingAControlRepaintsWhereItWasAndWhereItIs)
{
    TestForm form;
    FakeWindow &window = fakeWindowOf(form);
    // Drops whatever building the form has reported, so that only the store below is counted.
    window.invalidated.clear();
    form.Image1.Top = 300; // 20 pixels
    const std::vector<Rect> expected{{10, 10, 100, 100}, {10, 20, 100, 100}};
    EXPECT_EQ(window.invalidated, expected);
    EXPECT_EQ(forms::FormAccess::surface(form)->rectOf(form.Image1), (Rect{10, 20, 100, 100}));
    EXPECT_TRUE(window.repaints.empty()) << "outside a handler the window system paints when it will";
}

TEST_F(SurfaceTest, AStoreThatMovesNoPixelRepaintsNothing)
{
    TestForm form;
    FakeWindow &window = fakeWindowOf(form);
    window.invalidated.clear();
    // 151 twips are a little over 10 pixels and round to the same pixel as 150, so the rectangle
    // on the screen stays as it was.
    form.Image1.Top = 151;
    EXPECT_TRUE(window.invalidated.empty());
}

// A handler's length in steps and what the window should have seen of it, with the window shown or
// hidden.
struct FlushCase
{
    const char *tag;
    bool shown;
    int steps;
    std::size_t repaints;
    // The window system is told of each change only at a frame, or once the
    // handler returns for those since the last frame: each step two rectangles.
    std::size_t invalidatedAfterwards;
};

class FlushTest : public SurfaceTest, public testing::WithParamInterface<FlushCase>
{
};

// The handler moves the image a pixel every 5 ms: a repaint at once, then one
// each time a sixtieth of a second has passed.
TEST_P(FlushTest, RepaintsAtMostOnceAFrameWhileAHandlerRuns)
{
    TestForm form;
    FakeClock clock;
    form.clock = &clock;
    form.steps = GetParam().steps;
    // The surface must run on the same clock that the handler advances, or no frame would ever
    // fall due during the loop.
    forms::FormAccess::surface(form)->setClock(clock);
    FakeWindow &window = fakeWindowOf(form);
    window.shown = GetParam().shown;
    window.invalidated.clear();
    forms::FormAccess::dispatch(form, form, forms::Event::Click);
    EXPECT_EQ(window.repaints.size(), GetParam().repaints);
    EXPECT_EQ(window.invalidated.size(), GetParam().invalidatedAfterwards);
    // One pixel a step from 10: after ten steps the image is at 20. The last rectangle reported
    // must be its final place, or the window would go on showing an older one.
    if (!window.invalidated.empty())
        EXPECT_EQ(window.invalidated.back(), (Rect{10 + GetParam().steps, 10, 100, 100})) << "where the image ends";
    if (!window.repaints.empty()) {
        // The first repaint shows the first step: where the image was and is.
        const std::vector<Rect> first{{10, 10, 100, 100}, {11, 10, 100, 100}};
        EXPECT_EQ(window.repaints.front(), first);
    }
}

// With ten steps the stores come at 0, 5, ... 45 ms. The first shows at once, the fifth at 20 ms
// and the ninth at 40 ms, being the first stores at least 16.7 ms after the frame before; the
// tenth is left over with its two rectangles. Four steps end at 15 ms, before a second frame, and
// leave 3 x 2 = 6. A hidden window gets no repaint, so all 10 x 2 rectangles wait for the
// handler's return.
INSTANTIATE_TEST_SUITE_P(Surface, FlushTest,
                         testing::Values(FlushCase{"one_step", true, 1, 1, 0},
                                         FlushCase{"four_steps_in_one_frame", true, 4, 1, 6},
                                         FlushCase{"ten_steps_over_three_frames", true, 10, 3, 2},
                                         FlushCase{"hidden_window", false, 10, 0, 20}),
                         [](const testing::TestParamInfo<FlushCase> &info) { return std::string(info.param.tag); });

struct PacingCase
{
    const char *tag;
    int steps;
    std::int64_t stepNanoseconds;
    // How long the window takes to show a frame, waiting for the display.
    std::int64_t repaintNanoseconds;
    // At most this many reads of the clock for each step.
    double readsPerStep;
};

class PacingTest : public SurfaceTest, public testing::WithParamInterface<PacingCase>
{
};

// However fast the stores come and however long a frame takes to show, each
// frame follows the one before when a display frame has passed since it was
// shown, and within two steps of then; the clock is read far less often than
// stores come when they come fast.
TEST_P(PacingTest, ShowsAFrameWhenDueReadingTheClockSeldom)
{
    const PacingCase &pacing = GetParam();
    // Taken from the pacer itself, so the bounds below follow if its frame time is changed.
    constexpr std::int64_t Frame = forms::FramePacer::FrameNanoseconds;
    TestForm form;
    FakeClock clock;
    form.clock = &clock;
    form.steps = pacing.steps;
    form.stepNanoseconds = pacing.stepNanoseconds;
    forms::FormAccess::surface(form)->setClock(clock);
    FakeWindow &window = fakeWindowOf(form);
    window.shown = true;
    // When each frame was asked for and when it had been shown.
    std::vector<std::pair<std::int64_t, std::int64_t>> frames;
    // Showing a frame takes time on the same clock, as waiting for a display would. Both moments
    // are kept because the next frame is due a frame time after this one had been shown, not after
    // it was asked for.
    window.onRepaint = [&] {
        const std::int64_t asked = clock.now;
        clock.now += pacing.repaintNanoseconds;
        frames.emplace_back(asked, clock.now);
    };
    const std::int64_t start = clock.now;
    // Counts only the reads made while the handler runs.
    clock.reads = 0;
    forms::FormAccess::dispatch(form, form, forms::Event::Click);

    const std::int64_t handlerTime = clock.now - start;
    const std::int64_t frameTime = Frame + pacing.repaintNanoseconds;
    ASSERT_FALSE(frames.empty());
    // The handler stores before it first advances the clock, so the first frame must be asked for
    // at the starting time exactly.
    EXPECT_EQ(frames.front().first, start) << "the first store shows at once";
    for (std::size_t i = 1; i < frames.size(); ++i) {
        const std::int64_t sinceShown = frames[i].first - frames[i - 1].second;
        EXPECT_GE(sinceShown, Frame) << "frame " << i;
        // The pacer does not look at the clock at every store when stores come fast, so it may
        // notice a due frame a little late; two steps are the most allowed.
        EXPECT_LE(sinceShown, Frame + 2 * pacing.stepNanoseconds) << "frame " << i;
    }
    // No cycle may last longer than a frame, its showing and two steps, which gives the least
    // number of frames. For fast_stores the handler takes 20,000 x 5 µs = 100 ms and a cycle at
    // most about 16.68 ms, so at least 5 frames are wanted. Without this, a pacer that stopped
    // after its first frame would pass the loop above.
    EXPECT_GE(frames.size(), std::size_t(handlerTime / (frameTime + 2 * pacing.stepNanoseconds)));
    EXPECT_LE(clock.reads, pacing.readsPerStep * pacing.steps);
}

// At 0.05 reads a step, 20,000 fast stores may read the clock 1,000 times at most. Stores 7 ms
// apart may take two reads each, as there are few of them and a frame is due after every few.
INSTANTIATE_TEST_SUITE_P(
    Surface, PacingTest,
    testing::Values(PacingCase{"fast_stores", 20'000, 5'000, 0, 0.05},
                    PacingCase{"fast_stores_slow_frames", 20'000, 5'000, 4'000'000, 0.05},
                    PacingCase{"a_store_a_millisecond", 200, 1'000'000, 0, 1.0},
                    PacingCase{"slow_stores", 30, 7'000'000, 2'000'000, 2.0}),
    [](const testing::TestParamInfo<PacingCase> &info) { return std::string(info.param.tag); });

TEST_F(SurfaceTest, FocusFollowsTabIndexAndSpaceLeavesTheButtonsAlone)
{
    TestForm form;
    std::vector<std::string> order;
    for (const forms::Control *control : form.focusOrder())
        order.push_back(control->name());
    // Text1 comes first by its tab index of 0 although the layout lists it last; images and labels
    // take no focus and are absent.
    EXPECT_EQ(order, (std::vector<std::string>{"Text1", "Command1"}));
    EXPECT_FALSE(form.isClickableFromKeyboard());
    // With controls that can take the focus, the surface declines the space key and raises no
    // click of its own.
    EXPECT_FALSE(forms::FormAccess::surface(form)->spacePressed(false));
    EXPECT_FALSE(forms::FormAccess::surface(form)->spaceReleased(false));
    EXPECT_TRUE(events.empty());
}

TEST_F(SurfaceTest, SpaceClicksAWindowWithNoControlToFocus)
{
    TestForm form(PictureOnlyLayout);
    forms::Surface &surface = *forms::FormAccess::surface(form);
    EXPECT_TRUE(form.isClickableFromKeyboard());
    // The presses and releases up to the last two lines are one long hold: neither the repeated
    // press nor the release marked as a repeat may click. The real release clicks once, and the
    // stray one after it is accepted without raising a second click.
    EXPECT_TRUE(surface.spacePressed(false));
    EXPECT_TRUE(surface.spacePressed(true)); // held down
    EXPECT_TRUE(surface.spaceReleased(true));
    EXPECT_TRUE(events.empty()) << "a click comes with the release";
    EXPECT_TRUE(surface.spaceReleased(false));
    EXPECT_TRUE(surface.spaceReleased(false)); // a release without its press
    EXPECT_EQ(events, (std::vector<std::string>{"Form1 Click"}));
}

} // namespace

#ifndef FAKEPLATFORM_H
#define FAKEPLATFORM_H

#include "forms/core/backend.h"
#include "forms/core/clock.h"
#include "forms/core/formpeer.h"
#include "forms/core/painter.h"
#include "forms/core/picturecodec.h"
#include "forms/form.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A backend with no toolkit behind it, for the core's own tests: pictures
// are checked by the core and decoded by a codec that only writes down what
// it is asked, the window records what the surface asks of it, and the screen
// has 96 dots per inch (15 twips a pixel).

// A picture embedded under a name that starts with this passes the core's
// checks, and its decoder finds it damaged.
inline constexpr std::string_view DamagedPrefix = "damaged";

// A picture embedded in the program under a name its layout can give.
void addFakeResource(std::string name, std::string bytes);

// The size the core had the shown image of a picture decoded at when it loaded.
forms::Size loadedFor(const forms::Picture &picture);

// The bytes of a PNG file that the fake codec finds damaged.
std::string damagedPng(std::string bytes);

// A codec whose decodes go on, as if elsewhere, until they are waited for or
// a test ends one early; it decodes every format but the one it is told not to.
class FakePictureCodec : public forms::PictureCodec
{
public:
    struct Started
    {
        Request request;
        Outcome outcome;
        bool finished = false;
    };

    bool decodes(forms::PictureFormat format) const override { return format != undecodable; }
    double deviceScale() const override { return scale; }
    std::shared_ptr<forms::PictureData> keep(forms::PictureBytes bytes, const forms::PictureInfo &info) override;
    std::unique_ptr<Decode> decode(const std::shared_ptr<forms::PictureData> &picture,
                                   const Request &request) override;

    // Ends a decode begun earlier, before anyone waits for it.
    void finish(std::size_t index);
    // Forgets what was asked and sets the screen and the formats back.
    void reset();

    std::vector<Started> started;
    std::vector<std::size_t> finishedInOrder;
    double scale = 1.0;
    std::optional<forms::PictureFormat> undecodable;
};

FakePictureCodec &fakeCodec();

// The bytes of a whole PNG file of the given size, every pixel clear.
std::string pngBytes(int width, int height);
// A zlib stream of the given number of zero bytes.
std::string zeroImageData(std::uint64_t size);
// One chunk of a PNG file, its checksum made as a PNG encoder makes it.
std::string pngChunk(std::string_view type, std::string_view data);

class FakeWindow : public forms::FormPeer
{
public:
    void setFocusOrder(const std::vector<forms::Control *> &order) override { focusOrder = order; }
    void show() override { shown = true; }
    std::optional<double> shownOuterHeight() const override { return std::nullopt; }
    void end(int status) override { endStatus = status; }

    forms::Size textSize(std::u16string_view text, const forms::Font *) const override;
    bool isShown() const override { return shown; }
    void invalidate(const forms::Rect &rect) override { invalidated.push_back(rect); }
    void repaintNow(const std::vector<forms::Rect> &rects) override
    {
        repaints.push_back(rects);
        if (onRepaint)
            onRepaint();
    }

    std::vector<forms::Control *> focusOrder;
    bool shown = false;
    std::optional<int> endStatus;
    std::vector<forms::Rect> invalidated;
    std::vector<std::vector<forms::Rect>> repaints;
    // Runs at each repaint, as a window that waits for the display would.
    std::function<void()> onRepaint;
};

FakeWindow &fakeWindowOf(const forms::Form &form);

// Makes fake windows and no peers; a desktop's input settings, which a test
// may change.
class FakeBackend : public forms::Backend
{
public:
    std::unique_ptr<forms::FormPeer> createWindow(forms::Form &, const forms::WindowRequest &) override;
    std::unique_ptr<forms::ControlPeer> createButton(forms::FormPeer &, forms::CommandButton &,
                                                     const forms::PeerRequest &) override;
    std::unique_ptr<forms::ControlPeer> createComboBox(forms::FormPeer &, forms::ComboBox &,
                                                       const forms::PeerRequest &) override;
    std::unique_ptr<forms::ControlPeer> createTextBox(forms::FormPeer &, forms::TextBox &,
                                                      const forms::PeerRequest &) override;
    std::unique_ptr<forms::ControlPeer> createTimer(forms::FormPeer &, forms::Timer &, const forms::PeerRequest &) override;

    forms::PictureCodec &pictureCodec() override;
    std::optional<forms::PictureBytes> resourceBytes(std::string_view name) override;
    std::string readFile(std::string_view path, std::uintmax_t maxSize) override;
    double logicalDpi() const override { return 96.0; }
    forms::InputSettings inputSettings() const override { return settings; }
    void showReport(const forms::RuntimeError &) override {}

    forms::InputSettings settings;
};

FakeBackend &fakeBackend();

class FakeClock : public forms::Clock
{
public:
    std::int64_t nanoseconds() const override
    {
        ++reads;
        return now;
    }

    std::int64_t now = 1'000'000'000;
    mutable int reads = 0;
};

// Writes down every call, one line each: "picture cartoon.png 10,20 30x40 in 10,20 5x5".
class RecordingPainter : public forms::Painter
{
public:
    void fill(const forms::Rect &rect, const std::optional<forms::Color> &color) override;
    void drawPicture(const forms::Picture &picture, const forms::Rect &target, const forms::Rect &visible) override;
    void drawText(const forms::Rect &rect, std::u16string_view text, const forms::Font *font) override;
    void drawFrame(const forms::Rect &rect) override;

    std::vector<std::string> calls;
};

std::string describe(const forms::Rect &rect);

#endif

#ifndef FORMS_BACKEND_H
#define FORMS_BACKEND_H

#include "geometry.h"
#include "picturebytes.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace forms {

class Clock;
class ComboBox;
class CommandButton;
class Control;
class ControlPeer;
class Form;
class FormPeer;
class PictureCodec;
class RuntimeError;
class TextBox;
class Timer;
struct Font;

// What the window builder asks a backend to make of a form's window: the
// client area in pixels, already converted from the layout's twips.
struct WindowRequest
{
    std::u16string_view caption;
    Size clientSize;
    // The window takes the focus itself, as no control does.
    bool takesFocus = false;
};

// What the window builder asks a backend to make of one windowed control.
struct PeerRequest
{
    int index = 0; // the control's place in the layout, front to back
    // How many windowed peers lie below this one: each peer is made above
    // every peer made before it.
    int depth = 0;
    Rect rect;
    const Font *font = nullptr;
    std::u16string_view accessibleName;
    std::u16string_view accessibleDescription;
};

// How the system tells presses apart, and whether Tab runs round the window.
struct InputSettings
{
    int doubleClickMilliseconds = 500;
    int doubleClickDistance = 4; // pixels either way
    // Tab from the last control goes to the first: a desktop window keeps the
    // keys; a page lets them go on to the rest of the page.
    bool focusWraps = true;
};

// What a platform supplies to the core: the native window and one kind of
// peer for each windowed class of control, picture decoders, files and
// embedded pictures, the screen's scale, the input settings, the clock and
// the report box; each window hands the core a painter when it paints. The
// window builder of the core decides what is made, in which order, where and
// in which font; a backend only makes it.
class Backend
{
public:
    virtual ~Backend();

    virtual std::unique_ptr<FormPeer> createWindow(Form &form, const WindowRequest &request) = 0;
    virtual std::unique_ptr<ControlPeer> createButton(FormPeer &window, CommandButton &button,
                                                      const PeerRequest &request) = 0;
    virtual std::unique_ptr<ControlPeer> createComboBox(FormPeer &window, ComboBox &list,
                                                        const PeerRequest &request) = 0;
    virtual std::unique_ptr<ControlPeer> createTextBox(FormPeer &window, TextBox &box,
                                                       const PeerRequest &request) = 0;
    // A timer that calls Timer::tick every interval once started, and
    // started at once when the timer runs from the start.
    virtual std::unique_ptr<ControlPeer> createTimer(FormPeer &window, Timer &timer, const PeerRequest &request) = 0;

    // The platform's picture decoders, which live as long as the program.
    virtual PictureCodec &pictureCodec() = 0;
    // The bytes of a picture embedded in the program, by the name its layout
    // gives, read where they lie where the platform keeps them in the
    // program's own memory; none when the program carries no such picture.
    virtual std::optional<PictureBytes> resourceBytes(std::string_view name) = 0;
    // The whole of a file that a program names, a relative path taken against
    // its current folder; raises the run-time error when the file is missing,
    // unreadable or larger than maxSize.
    virtual std::string readFile(std::string_view path, std::uintmax_t maxSize) = 0;

    // The dots per inch at which twips become device-independent pixels.
    virtual double logicalDpi() const = 0;
    virtual InputSettings inputSettings() const = 0;
    // The time that paces repaints inside a handler: the system's monotonic
    // clock unless a backend has a cheaper one.
    virtual const Clock &clock() const;

    // Shows the report of a run-time error and returns once the user has read it.
    virtual void showReport(const RuntimeError &error) = 0;
};

// The backend that the core works with: the one a test installed, else the
// platform's own.
Backend &backend();
// Installs a backend, or with null goes back to the platform's own.
void setBackend(Backend *backend);

namespace platform {
// The backend of the platform the program is built for; each backend defines it.
Backend &defaultBackend();
} // namespace platform

} // namespace forms

#endif

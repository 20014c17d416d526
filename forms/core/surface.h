#ifndef FORMS_SURFACE_H
#define FORMS_SURFACE_H

#include "framepacer.h"
#include "geometry.h"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <vector>

namespace forms {

class Clock;
class Control;
class Form;
class Painter;
struct Font;

// What the surface asks of the window it lies on.
class SurfaceHost
{
public:
    virtual ~SurfaceHost();

    // The size of a line of text in a font, in pixels.
    virtual Size textSize(std::u16string_view text, const Font *font) const = 0;
    virtual bool isShown() const = 0;
    // Paints the rectangle at the window system's next paint.
    virtual void invalidate(const Rect &rect) = 0;
    // Paints the rectangles before returning, dispatching nothing else.
    virtual void repaintNow(const std::vector<Rect> &rects) = 0;
};

// The client area of a form as the runtime sees it: the windowless controls
// and their rectangles, front to back; which control a point hits, and the
// Click or DblClick that a press and release raise; the region that changed
// and when it is shown; and the order in which the window is painted.
class Surface
{
public:
    Surface(Form &form, SurfaceHost &host);

    Surface(const Surface &) = delete;
    Surface &operator=(const Surface &) = delete;

    void setClock(const Clock &clock) { m_pacer.setClock(clock); }

    // Windowless controls, front to back as stored.
    const std::vector<Control *> &windowless() const { return m_windowless; }
    Rect rectOf(const Control &control) const;

    // Whether a windowless control can be seen: the window is shown and the
    // control lies, at least in part, within its client area of the given size.
    bool isInSight(const Control &control, Size clientArea) const;

    // The windowless control under a point, the form where there is none.
    Control &controlAt(Point point) const;

    // A store changed what a windowless control covers or shows. While a
    // handler runs the change is shown at once, but at most once a display
    // frame, so that motion inside a handler shows; otherwise at the next paint.
    void geometryChanged(const Control &control);
    void pictureChanged(const Control &control);
    // The running handler returned: what it changed since its last frame is
    // painted by the event loop.
    void handlerReturned();

    // The left mouse button, as the window system reports it, each press with
    // its time in milliseconds. The second press of a double-click raises
    // DblClick, and its release nothing.
    void press(Point point, std::int64_t milliseconds);
    void release(Point point);
    void cancelPress();

    // Space on a window that has no control to take the focus clicks it, as it
    // clicks a button: pressed, then released. True when the key was taken.
    bool spacePressed(bool autoRepeat);
    bool spaceReleased(bool autoRepeat);

    void paint(Painter &painter, const Rect &exposed) const;

private:
    void changed(std::initializer_list<Rect> rects);

    Form &m_form;
    SurfaceHost &m_host;
    std::vector<Control *> m_windowless;
    std::vector<Rect> m_rects; // of m_windowless, as last shown
    std::vector<Rect> m_pending;
    FramePacer m_pacer;
    struct Press
    {
        Point point;
        std::int64_t milliseconds;
    };

    Control *m_pressed = nullptr;
    std::optional<Press> m_lastPress;
    int m_clickCount = 0;
    bool m_spaceDown = false;
};

} // namespace forms

#endif

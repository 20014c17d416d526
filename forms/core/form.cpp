/*
 * Ties together the controls of one layout, the window that shows them and the program's event
 * handlers. The constructor creates the controls first, then the window from them, then the
 * surface on that window; the destructor drops the surface and the window in reverse order.
 * start() runs the Load handler before showing the window. Events go through dispatch(), which
 * runs one handler at a time and passes a run-time error to fail(); from then on m_ended keeps
 * further handlers from running.
 */
#include "form.h"
#include "backend.h"
#include "combobox.h"
#include "controlclass.h"
#include "errorreport.h"
#include "formpeer.h"
#include "image.h"
#include "layout.h"
#include "picturebatch.h"
#include "reporttext.h"
#include "runtimeerror.h"
#include "textbox.h"
#include "trace.h"
#include "units.h"
#include "windowbuilder.h"

#include <algorithm>
#include <new>
#include <optional>
#include <stdexcept>

namespace forms {

std::string_view eventName(Event event)
{
    switch (event) {
    case Event::Load:
        return "Load";
    case Event::Click:
        return "Click";
    case Event::DblClick:
        return "DblClick";
    case Event::Timer:
        return "Timer";
    }
    return "?";
}

Form::Form(const FormLayout &layout)
    : Control(*this, layout.name, nullptr), Height(*this), m_layout(layout)
{
    std::unique_ptr<FormPeer> peer;
    PictureBatch pictures;
    try {
        if (!layout.picture.empty())
            m_picture = resourcePicture(layout.picture);
        for (const ControlLayout &control : layout.controls)
            m_controls.push_back(classInfo(control.type).create(*this, control));
        m_clickableFromKeyboard = focusOrder().empty();
        peer = buildWindow(*this, backend());
    } catch (const RuntimeError &) {
        // A picture loaded before the one that failed, and found damaged
        // meanwhile, is the error to report.
        pictures.finish();
        throw;
    }
    // The window is still held by the local pointer here, so if this call throws, the window is
    // destroyed without ever being attached.
    pictures.finish();
    // The raw pointer has to be taken before the move below, which leaves peer null.
    m_formPeer = peer.get();
    attach(std::move(peer));
    m_surface = std::make_unique<Surface>(*this, *m_formPeer);
}

Form::~Form()
{
    // The window goes first, so that no widget outlives the control it shows.
    m_surface.reset();
    attach(nullptr);
    m_formPeer = nullptr;
}

double Form::twipsPerUnitX() const
{
    return m_layout.twipsPerUnitX;
}

double Form::twipsPerUnitY() const
{
    return m_layout.twipsPerUnitY;
}

double Form::outerHeightTwips() const
{
    // The window reports pixels, and nothing until it has been placed. The fallback adds the left
    // frame width for the bottom edge: 3000 + 345 + 60 gives 3405 twips.
    if (m_formPeer) {
        if (const std::optional<double> shown = m_formPeer->shownOuterHeight())
            return twips(*shown);
    }
    // Before the window is shown: the client area and the frame stored with the layout.
    return double(m_layout.clientHeight) + m_layout.clientTop + m_layout.clientLeft;
}

Control *Form::findControl(std::string_view name) const
{
    for (const auto &control : m_controls) {
        if (control->name() == name)
            return control.get();
    }
    return nullptr;
}

// Built anew on each call. A negative tabIndex leaves a control out, and the stable sort keeps
// controls with equal indexes in layout order.
std::vector<Control *> Form::focusOrder() const
{
    std::vector<Control *> order;
    for (const auto &control : m_controls) {
        const ControlLayout &layout = control->layout();
        if (layout.tabIndex >= 0 && classInfo(layout.type).presence == Presence::Windowed)
            order.push_back(control.get());
    }
    std::stable_sort(order.begin(), order.end(), [](const Control *a, const Control *b) {
        return a->layout().tabIndex < b->layout().tabIndex;
    });
    return order;
}

// Null when from is not in the order, or stands at its end and the platform does not wrap. Going
// back adds count - 1 because the index is unsigned: of three controls, index 0 leads to (0 + 2) %
// 3 = 2.
Control *Form::nextInFocusOrder(const Control *from, bool backwards) const
{
    const std::vector<Control *> order = focusOrder();
    const auto found = std::find(order.begin(), order.end(), from);
    if (found == order.end())
        return nullptr;
    const std::size_t index = std::size_t(found - order.begin());
    const std::size_t count = order.size();
    const bool atEnd = backwards ? index == 0 : index + 1 == count;
    if (atEnd && !backend().inputSettings().focusWraps)
        return nullptr;
    return order[(index + (backwards ? count - 1 : 1)) % count];
}

// A control of another class fails the cast just as a missing one does. The exception is no
// RuntimeError, so dispatch() does not turn it into a reported error.
template <class T>
T &Form::typed(std::string_view name) const
{
    // A name missing from the layout is a mistake in the program itself.
    if (auto *control = dynamic_cast<T *>(findControl(name)))
        return *control;
    throw std::logic_error("layout has no control " + std::string(name) + " of that class");
}

Image &Form::image(std::string_view name) const
{
    return typed<Image>(name);
}

ComboBox &Form::comboBox(std::string_view name) const
{
    return typed<ComboBox>(name);
}

TextBox &Form::textBox(std::string_view name) const
{
    return typed<TextBox>(name);
}

Control &Form::control(std::string_view name) const
{
    return typed<Control>(name);
}

bool Form::start()
{
    // Load runs while the window is still hidden, so a handler that fails ends the program without
    // the window being shown.
    dispatch(*this, Event::Load);
    if (m_ended)
        return false;
    m_formPeer->show();
    return true;
}

void Form::dispatch(Control &source, Event event)
{
    // Once a run-time error is being reported nothing else runs; and a handler
    // always runs to its end before the next one starts.
    if (m_ended || m_dispatching)
        return;
    // Events dropped above are not queued and leave no trace; an event without a handler is still
    // traced.
    trace::event(source.name(), eventName(event));
    const auto handler = std::find_if(m_handlers.begin(), m_handlers.end(), [&](const Handler &candidate) {
        return candidate.source == &source && candidate.event == event;
    });
    if (handler == m_handlers.end())
        return;

    // The error is kept until m_dispatching is cleared and the surface knows that the handler
    // returned; only then does fail() report it and end the window.
    std::optional<RuntimeError> error;
    m_dispatching = true;
    try {
        handler->run();
    } catch (const RuntimeError &raised) {
        error = raised;
    } catch (const std::bad_alloc &) {
        error = RuntimeError(ErrorCode::OutOfMemory, ReportText::OutOfMemory);
    }
    m_dispatching = false;
    if (m_surface)
        m_surface->handlerReturned();
    if (error)
        fail(*error);
}

void Form::fail(const RuntimeError &error)
{
    // Set before reporting, so that events arriving while the error is shown are dropped by
    // dispatch().
    m_ended = true;
    reportError(error);
    if (m_formPeer)
        m_formPeer->end(1);
}

} // namespace forms

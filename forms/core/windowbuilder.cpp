/*
 * Builds a window in two passes over the form's controls, which are stored front to back. The
 * window comes first because each peer is created on it; both passes hand over a control's stored
 * index, whatever order they run in.
 */
#include "windowbuilder.h"
#include "backend.h"
#include "controlclass.h"
#include "form.h"
#include "formpeer.h"
#include "layout.h"
#include "units.h"

namespace forms {

namespace {

PeerRequest requestFor(const Control &control, int index, int depth)
{
    const ControlLayout &layout = control.layout();
    return {index, depth, layoutRectInPixels(layout), layout.font, accessibleName(layout),
            accessibleDescription(layout)};
}

} // namespace

std::unique_ptr<FormPeer> buildWindow(Form &form, Backend &backend)
{
    const FormLayout &layout = form.formLayout();
    std::unique_ptr<FormPeer> window = backend.createWindow(
        form, {layout.caption, {pixels(layout.clientWidth), pixels(layout.clientHeight)}, form.isClickableFromKeyboard()});

    const auto &controls = form.controls();
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (isWindowless(controls[i]->layout().type))
            window->addWindowless(*controls[i], requestFor(*controls[i], int(i), 0));
    }
    // Only windowed peers raise the depth: for a button, a timer and a text box, stored in that
    // order, the text box gets 0, the timer 1 and the button 1.
    int depth = 0;
    // Testing before decrementing keeps the unsigned index from wrapping, even with no controls.
    for (std::size_t i = controls.size(); i-- > 0;) {
        Control &control = *controls[i];
        const Presence presence = classInfo(control.layout().type).presence;
        if (presence == Presence::Windowless)
            continue;
        control.attach(control.createPeer(backend, *window, requestFor(control, int(i), depth)));
        if (presence == Presence::Windowed)
            ++depth;
    }
    window->setFocusOrder(form.focusOrder());
    return window;
}

} // namespace forms

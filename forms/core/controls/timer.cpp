/*
 * Takes a timer's settings from its layout and forwards each tick to the form as a Timer event;
 * the peer made by the backend does the timing.
 */
#include "timer.h"
#include "backend.h"
#include "form.h"
#include "formaccess.h"
#include "layout.h"

namespace forms {

Timer::Timer(Form &form, const ControlLayout &layout)
    : Control(form, layout.name, &layout)
{
}

int Timer::interval() const
{
    return layout().interval;
}

// An interval of 500 with enabled false gives false too.
bool Timer::runsFromStart() const
{
    // An interval of 0 never fires.
    return layout().enabled && layout().interval > 0;
}

void Timer::tick()
{
    FormAccess::dispatch(form(), *this, Event::Timer);
}

std::unique_ptr<ControlPeer> Timer::createPeer(Backend &backend, FormPeer &window, const PeerRequest &request)
{
    return backend.createTimer(window, *this, request);
}

} // namespace forms

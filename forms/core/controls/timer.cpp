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

void Timer::tick()
{
    FormAccess::dispatch(form(), *this, Event::Timer);
}

std::unique_ptr<ControlPeer> Timer::createPeer(Backend &backend, FormPeer &window, const PeerRequest &)
{
    // An interval of 0 never fires.
    return backend.createTimer(window, *this, layout().interval, layout().enabled && layout().interval > 0);
}

} // namespace forms

#ifndef FORMS_WEB_TIMERPEER_H
#define FORMS_WEB_TIMERPEER_H

#include "control.h"

namespace forms::web {

// A timer control's ticks, from an interval timer of the page, which posts
// each tick to the event queue by the control's index.
class TimerPeer : public ControlPeer
{
public:
    TimerPeer(int index, int interval);
};

} // namespace forms::web

#endif

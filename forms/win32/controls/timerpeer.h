#ifndef FORMS_TIMERPEER_H
#define FORMS_TIMERPEER_H

#include "control.h"

namespace forms {
class Timer;
}

namespace forms::win32 {

class FormWindow;

// A timer control's ticks, from a timer of the form's window.
class TimerPeer : public ControlPeer
{
public:
    TimerPeer(FormWindow &window, Timer &timer);
};

} // namespace forms::win32

#endif

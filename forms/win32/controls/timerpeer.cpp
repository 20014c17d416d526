/*
 * Registers a timer control with its form's window, which delivers the ticks.
 */
#include "timerpeer.h"
#include "formwindow.h"
#include "timer.h"

namespace forms::win32 {

TimerPeer::TimerPeer(FormWindow &window, Timer &timer)
{
    window.addTimer(timer, timer.interval());
}

} // namespace forms::win32

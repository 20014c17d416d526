#include "timerpeer.h"
#include "formwindow.h"

namespace forms::win32 {

TimerPeer::TimerPeer(FormWindow &window, Timer &timer, int interval)
{
    window.addTimer(timer, interval);
}

} // namespace forms::win32

/*
 * Asks the page for a timer and keeps nothing itself.
 */
#include "timerpeer.h"
#include "pagefunctions.h"

namespace forms::web {

TimerPeer::TimerPeer(int index, int interval)
{
    forms_web_addTimer(index, interval);
}

} // namespace forms::web

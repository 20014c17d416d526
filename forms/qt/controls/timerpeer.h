#ifndef FORMS_QT_TIMERPEER_H
#define FORMS_QT_TIMERPEER_H

#include "control.h"

class QTimer;
class QWidget;

namespace forms {
class Timer;
}

namespace forms::qt {

// A timer control's ticks, from a precise timer that the window owns.
class TimerPeer : public ControlPeer
{
public:
    TimerPeer(Timer &timer, QWidget *window);
};

} // namespace forms::qt

#endif

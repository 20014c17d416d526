/*
 * Drives a timer control from a QTimer that is a child of the window, so the ticks end with the
 * window, not with this peer.
 */
#include "timerpeer.h"
#include "timer.h"

#include <QTimer>
#include <QWidget>

namespace forms::qt {

TimerPeer::TimerPeer(Timer &timer, QWidget *window)
{
    auto *ticker = new QTimer(window);
    ticker->setTimerType(Qt::PreciseTimer);
    ticker->setInterval(timer.interval());
    QObject::connect(ticker, &QTimer::timeout, ticker, [&timer] { timer.tick(); });
    if (timer.runsFromStart())
        ticker->start();
}

} // namespace forms::qt

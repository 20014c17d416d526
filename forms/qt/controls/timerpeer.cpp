#include "timerpeer.h"
#include "timer.h"

#include <QTimer>
#include <QWidget>

namespace forms::qt {

TimerPeer::TimerPeer(Timer &timer, int interval, bool running, QWidget *window)
{
    auto *ticker = new QTimer(window);
    ticker->setTimerType(Qt::PreciseTimer);
    ticker->setInterval(interval);
    QObject::connect(ticker, &QTimer::timeout, ticker, [&timer] { timer.tick(); });
    if (running)
        ticker->start();
}

} // namespace forms::qt

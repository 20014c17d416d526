// Pippolo's timer keeping its pace: steered right for 10 seconds the figure
// should cover 5,000 twips, 100 ticks of 50, within 0.5 %. The real window and
// its timer run; the figure's position is read at every tick, so that besides
// the distance covered in the 10 seconds (whole steps only) the pace shows
// unrounded: the twips between the first and the last tick over the time
// between them, scaled to 10 seconds.
#include "pippolo/form1.h"
#include "forms/core/formaccess.h"
#include "windowpeer.h"
#include "formwindow.h"

#include "forms/image.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <chrono>
#include <cmath>
#include <vector>

#include <benchmark/benchmark.h>

namespace {

using namespace std::chrono_literals;

constexpr double Seconds = 10;
constexpr double ExpectedTwips = 5000; // 50 twips every 100 milliseconds
constexpr double Tolerance = 0.005;

struct Tick
{
    double seconds;
    float left;
};

void steeredRight(benchmark::State &state)
{
    for (auto _ : state) {
        pippolo::Form1 form;
        form.start();
        QWidget *window = static_cast<forms::qt::WindowPeer *>(forms::FormAccess::peer(form))->window();
        auto *timer = window->findChild<QTimer *>();

        QElapsedTimer clock;
        std::vector<Tick> ticks;
        // Connected after the window's own handler, so it reads the position the tick left.
        QObject::connect(timer, &QTimer::timeout, timer, [&] {
            ticks.push_back({double(clock.nsecsElapsed()) / 1e9, form.Image1.Left.value()});
        });

        forms::FormAccess::dispatch(form, form.Command4, forms::Event::Click);
        clock.start();
        const float from = form.Image1.Left.value();
        QEventLoop loop;
        QTimer::singleShot(std::chrono::milliseconds(int(Seconds * 1000)), Qt::PreciseTimer, &loop,
                           &QEventLoop::quit);
        loop.exec();
        const double covered = form.Image1.Left.value() - from;

        if (ticks.size() < 2) {
            state.SkipWithError("the timer did not tick");
            break;
        }
        const double pace = (ticks.back().left - ticks.front().left)
                            / (ticks.back().seconds - ticks.front().seconds) * Seconds;
        state.counters["twips"] = covered;
        state.counters["ticks"] = double(ticks.size());
        state.counters["pace"] = pace;
        state.counters["pace off %"] = 100 * (pace - ExpectedTwips) / ExpectedTwips;
        if (std::abs(pace - ExpectedTwips) > Tolerance * ExpectedTwips)
            state.SkipWithError("the figure did not keep its pace of 5,000 twips in 10 seconds");
    }
}

} // namespace

BENCHMARK(steeredRight)->Name("pace/steered right 10 s")->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

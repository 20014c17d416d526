// Pippolo's timer keeping its pace: steered right for 10 seconds the figure
// should cover 5,000 twips (100 ticks of 50) within 2 %, and a window at rest
// should cost next to no CPU. Both run the real window and its timers; the
// counters give the distance, the ticks and the share of one CPU used.
#include "pippolo/form1.h"

#include "forms/core/image.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

#include <chrono>
#include <cmath>
#include <ctime>

#include <benchmark/benchmark.h>

namespace {

using namespace std::chrono_literals;

constexpr double TwipsPerSecond = 500; // 50 twips every 100 milliseconds
constexpr double Tolerance = 0.02;

// Runs the event loop for the given time; returns the CPU seconds it used.
double runFor(std::chrono::milliseconds duration)
{
    const std::clock_t cpuStart = std::clock();
    QEventLoop loop;
    QTimer::singleShot(duration, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
    return double(std::clock() - cpuStart) / CLOCKS_PER_SEC;
}

void steeredRight(benchmark::State &state)
{
    const auto duration = 10s;
    for (auto _ : state) {
        pippolo::Form1 form;
        form.start();
        form.dispatch(form.Command4, forms::Event::Click);
        const float from = form.Image1.Left.value();
        const double cpu = runFor(duration);
        const double covered = form.Image1.Left.value() - from;
        const double expected = TwipsPerSecond * std::chrono::duration<double>(duration).count();

        state.counters["twips"] = covered;
        state.counters["ticks"] = covered / 50;
        state.counters["off %"] = 100 * (covered - expected) / expected;
        state.counters["cpu %"] = 100 * cpu / std::chrono::duration<double>(duration).count();
        if (std::abs(covered - expected) > Tolerance * expected)
            state.SkipWithError("the figure did not keep its pace of 500 twips a second");
    }
}

void atRest(benchmark::State &state)
{
    const auto duration = 3s;
    for (auto _ : state) {
        pippolo::Form1 form;
        form.start();
        const double cpu = runFor(duration);
        state.counters["cpu %"] = 100 * cpu / std::chrono::duration<double>(duration).count();
    }
}

} // namespace

BENCHMARK(steeredRight)->Name("pace/steered right 10 s")->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);
BENCHMARK(atRest)->Name("pace/at rest 3 s")->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

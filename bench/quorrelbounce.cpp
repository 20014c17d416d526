// What pacing Quorrel's bounce costs. One step of the window's own busy-wait,
// 10,000 counts against 20,000: the second should take twice as long, which
// shows that every count is carried out. Then whole bounces at the design size
// through the runtime, in turn with the bare busy-wait of their 660,910,000
// counts.
#include "barewait.h"
#include "timing.h"
#include "forms/core/formaccess.h"
#include "quorrel/form1.h"

#include "forms/checked.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using bench::BareWait;
using bench::FallSteps;
using bench::RiseSteps;

constexpr int DesignFloor = 4260;

// Quorrel's window whose falls wait the given count per step.
class PacedForm1 : public quorrel::Form1
{
public:
    explicit PacedForm1(std::int32_t fallDelay)
        : Form1(fallDelay, RiseDelay)
    {
    }
};

// With the floor at 0 a click makes a single step: one store of Top, which
// moves nothing after the first, and one wait.
void oneStep(benchmark::State &state)
{
    const auto counts = std::int32_t(state.range(0));
    PacedForm1 form(counts);
    form.start();
    form.FloorTop = 0;
    for (auto _ : state)
        forms::FormAccess::dispatch(form, form, forms::Event::Click);
    state.SetItemsProcessed(state.iterations() * counts);
}

// A whole bounce at the design size, then the same counts in the same steps
// with no window, in turn each iteration: the figures are the medians, the
// ratio each iteration's own, as the machine's speed drifts between
// iterations by more than the window adds.
void bounceInTurn(benchmark::State &state)
{
    quorrel::Form1 form;
    form.start();
    form.FloorTop = DesignFloor;
    BareWait bare;
    // Unknown to the compiler, as the window's own counts are, so that it keeps
    // the overflow check of every count here too.
    std::int32_t fallDelay = quorrel::Form1::FallDelay;
    std::int32_t riseDelay = quorrel::Form1::RiseDelay;
    benchmark::DoNotOptimize(fallDelay);
    benchmark::DoNotOptimize(riseDelay);
    std::vector<double> bounces;
    std::vector<double> waits;
    std::vector<double> ratios;
    for (auto _ : state) {
        bounces.push_back(bench::milliseconds([&] { forms::FormAccess::dispatch(form, form, forms::Event::Click); }));
        waits.push_back(bench::milliseconds([&] {
            for (int step = 0; step < FallSteps; ++step)
                bare.wait(fallDelay);
            for (int step = 0; step < RiseSteps; ++step)
                bare.wait(riseDelay);
            benchmark::DoNotOptimize(bare.DelayCount);
        }));
        ratios.push_back(bounces.back() / waits.back());
    }
    state.counters["bounce ms"] = bench::median(bounces);
    state.counters["bare ms"] = bench::median(waits);
    state.counters["ratio"] = bench::median(ratios);
}

} // namespace

BENCHMARK(oneStep)->Arg(10000)->Arg(20000)->Name("step/counts")->Unit(benchmark::kMicrosecond);
BENCHMARK(bounceInTurn)->Name("bounce/in turn with the bare wait")->Iterations(9)->Unit(benchmark::kMillisecond);

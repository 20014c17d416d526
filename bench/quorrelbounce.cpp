// What pacing Quorrel's bounce costs. One step of the window's own busy-wait,
// 10,000 counts against 20,000: the second should take twice as long, which
// shows that every count is carried out. Then a whole bounce at the design size
// through the runtime, against the bare busy-wait of its 660,910,000 counts.
#include "barewait.h"
#include "forms/core/formaccess.h"
#include "quorrel/form1.h"

#include "forms/checked.h"


#include <benchmark/benchmark.h>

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

void designBounce(benchmark::State &state)
{
    quorrel::Form1 form;
    form.start();
    form.FloorTop = DesignFloor;
    for (auto _ : state)
        forms::FormAccess::dispatch(form, form, forms::Event::Click);
    state.SetItemsProcessed(state.iterations() * (FallSteps * quorrel::Form1::FallDelay
                                                  + std::int64_t(RiseSteps) * quorrel::Form1::RiseDelay));
}

// The same counts as a design-size bounce, in the same steps, with no window.
void bareBounceWait(benchmark::State &state)
{
    BareWait bare;
    // Unknown to the compiler, as the window's own counts are, so that it keeps
    // the overflow check of every count here too.
    std::int32_t fallDelay = quorrel::Form1::FallDelay;
    std::int32_t riseDelay = quorrel::Form1::RiseDelay;
    benchmark::DoNotOptimize(fallDelay);
    benchmark::DoNotOptimize(riseDelay);
    for (auto _ : state) {
        for (int step = 0; step < FallSteps; ++step)
            bare.wait(fallDelay);
        for (int step = 0; step < RiseSteps; ++step)
            bare.wait(riseDelay);
        benchmark::DoNotOptimize(bare.DelayCount);
    }
    state.SetItemsProcessed(state.iterations() * (FallSteps * quorrel::Form1::FallDelay
                                                  + std::int64_t(RiseSteps) * quorrel::Form1::RiseDelay));
}

} // namespace

BENCHMARK(oneStep)->Arg(10000)->Arg(20000)->Name("step/counts")->Unit(benchmark::kMicrosecond);
BENCHMARK(designBounce)->Name("bounce/design size")->Unit(benchmark::kMillisecond);
BENCHMARK(bareBounceWait)->Name("bounce/bare wait")->Unit(benchmark::kMillisecond);

// What pacing Quorrel's bounce costs. One step of the window's own busy-wait,
// 10,000 counts against 20,000: the second should take twice as long, which
// shows that every count is carried out. Then whole bounces at the design size
// through the runtime, in turn with the bare busy-wait of their 660,910,000
// counts.
#include "bounceturns.h"
#include "forms/core/formaccess.h"
#include "quorrel/form1.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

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

// Design-size bounces in turn with the bare wait of their counts.
constexpr int Turns = 9;

void bounceInTurn(benchmark::State &state)
{
    quorrel::Form1 form;
    form.start();
    for (auto _ : state) {
        const bench::BounceTurns turns = bench::bounceInTurn(form, Turns);
        state.counters["bounce ms"] = turns.bounceMilliseconds;
        state.counters["bare ms"] = turns.bareMilliseconds;
        state.counters["ratio"] = turns.ratio;
        state.counters["turns"] = Turns;
    }
}

} // namespace

BENCHMARK(oneStep)->Arg(10000)->Arg(20000)->Name("step/counts")->Unit(benchmark::kMicrosecond);
BENCHMARK(bounceInTurn)->Name("bounce/in turn with the bare wait")->Iterations(1)->Unit(benchmark::kMillisecond);

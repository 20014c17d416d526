#ifndef BENCH_BAREWAIT_H
#define BENCH_BAREWAIT_H

#include "forms/checked.h"
#include "quorrel/busywait.h"

namespace bench {

// The steps of a bounce at the design size, whose floor is 4260 twips.
constexpr int FallSteps = 24871;
constexpr int RiseSteps = 20610;

// Quorrel's counted wait with no window: the yardstick of its bounce. It runs
// the window's own busy-wait, the same machine code at the same place, so that
// what a bounce takes beyond it is what the window adds.
struct BareWait
{
    forms::Int32 DelayCount;

    void wait(forms::Int32 delay) { quorrel::busyWait(DelayCount, delay); }
};

} // namespace bench

#endif

#ifndef BENCH_BAREWAIT_H
#define BENCH_BAREWAIT_H

#include "forms/checked.h"

namespace bench {

// The steps of a bounce at the design size, whose floor is 4260 twips.
constexpr int FallSteps = 24871;
constexpr int RiseSteps = 20610;

// Quorrel's counted wait with no window: the yardstick of its bounce.
struct BareWait
{
    forms::Int32 DelayCount;

    // Not inlined, as the window's busy-wait is not: the count then lives in the
    // object, stored at every pass as the window's DelayCount is, rather than in
    // a register, and the two loops compile alike.
    [[gnu::noinline]] void wait(forms::Int32 delay)
    {
        DelayCount = 1;
        while (DelayCount <= delay)
            ++DelayCount;
    }
};

} // namespace bench

#endif

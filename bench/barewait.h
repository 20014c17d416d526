#ifndef BENCH_BAREWAIT_H
#define BENCH_BAREWAIT_H

#include "forms/checked.h"
#include "quorrel/busywait.h"
#include "quorrel/form1.h"

#include <cstdint>

namespace bench {

// The steps of a bounce at the design size, whose floor is 4260 twips.
constexpr int DesignFloor = 4260;
constexpr int FallSteps = 24871;
constexpr int RiseSteps = 20610;

// Quorrel's counted wait with no window: the yardstick of its bounce. It runs
// the window's own busy-wait, the same machine code at the same place, so that
// what a bounce takes beyond it is what the window adds.
struct BareWait
{
    forms::Int32 DelayCount;
    // Read from memory at every step, as the window's own counts are, so that
    // the compiler keeps the overflow check of every count here too.
    volatile std::int32_t fallDelay = quorrel::Form1::FallDelay;
    volatile std::int32_t riseDelay = quorrel::Form1::RiseDelay;

    // The waits of a whole design-size bounce, step by step.
    void bounce()
    {
        for (int step = 0; step < FallSteps; ++step)
            quorrel::busyWait(DelayCount, fallDelay);
        for (int step = 0; step < RiseSteps; ++step)
            quorrel::busyWait(DelayCount, riseDelay);
    }
};

} // namespace bench

#endif

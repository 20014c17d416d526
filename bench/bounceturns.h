#ifndef BENCH_BOUNCETURNS_H
#define BENCH_BOUNCETURNS_H

#include "barewait.h"
#include "timing.h"
#include "forms/core/formaccess.h"
#include "quorrel/form1.h"

#include <vector>

namespace bench {

struct BounceTurns
{
    double bounceMilliseconds;
    double bareMilliseconds;
    double ratio;
};

// A design-size bounce clicked in a started window, then the bare wait of its
// counts, the given number of times in turn: the medians of each, and the
// median of each turn's own ratio, as the machine's speed drifts between turns
// by more than the window adds.
inline BounceTurns bounceInTurn(quorrel::Form1 &form, int turns)
{
    form.FloorTop = DesignFloor;
    BareWait bare;
    std::vector<double> bounces;
    std::vector<double> waits;
    std::vector<double> ratios;
    for (int turn = 0; turn < turns; ++turn) {
        bounces.push_back(milliseconds([&] { forms::FormAccess::dispatch(form, form, forms::Event::Click); }));
        waits.push_back(milliseconds([&] { bare.bounce(); }));
        ratios.push_back(bounces.back() / waits.back());
    }
    return {median(bounces), median(waits), median(ratios)};
}

} // namespace bench

#endif

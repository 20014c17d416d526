// Quorrel's bounce at the design size through the Win32 runtime, in a window
// of its own as the program shows it, against the bare counted wait of the
// same counts in the same process. The two run in turn, so that whatever else
// the machine does falls on both alike, and the ratio is each round's own, as
// the machine's speed drifts between rounds by more than the window adds.
//
// Usage: quorrelbounce [ROUNDS]
// Prints one line: bounce_ms=<median> bare_ms=<median> ratio=<median>
#include "barewait.h"
#include "timing.h"
#include "forms/core/formaccess.h"
#include "quorrel/form1.h"
#include "systemsetup.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int DesignFloor = 4260;

} // namespace

int main(int argc, char **argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    forms::win32::setUpSystem();

    quorrel::Form1 form;
    if (!form.start())
        return 1;
    form.FloorTop = DesignFloor;

    // Read from memory, as the window's own counts are, so that the compiler
    // keeps the overflow check of every count here too.
    volatile std::int32_t fallDelay = quorrel::Form1::FallDelay;
    volatile std::int32_t riseDelay = quorrel::Form1::RiseDelay;
    bench::BareWait bare;
    std::vector<double> bounces;
    std::vector<double> waits;
    for (int round = 0; round < rounds; ++round) {
        bounces.push_back(bench::milliseconds([&] { forms::FormAccess::dispatch(form, form, forms::Event::Click); }));
        waits.push_back(bench::milliseconds([&] {
            for (int step = 0; step < bench::FallSteps; ++step)
                bare.wait(fallDelay);
            for (int step = 0; step < bench::RiseSteps; ++step)
                bare.wait(riseDelay);
        }));
    }
    std::vector<double> ratios;
    for (std::size_t round = 0; round < bounces.size(); ++round)
        ratios.push_back(bounces[round] / waits[round]);
    std::printf("bounce_ms=%.2f bare_ms=%.2f ratio=%.4f\n", bench::median(bounces), bench::median(waits),
                bench::median(ratios));
    return 0;
}

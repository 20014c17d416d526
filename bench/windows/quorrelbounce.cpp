// Quorrel's bounce at the design size through the Win32 runtime, in a window
// of its own as the program shows it, against the bare counted wait of the
// same counts in the same process. The two run in turn, so that whatever else
// the machine does falls on both alike, and the ratio is each round's own, as
// the machine's speed drifts between rounds by more than the window adds.
//
// Usage: quorrelbounce [ROUNDS]
// Prints one line: bounce_ms=<median> bare_ms=<median> ratio=<median>
#include "bounceturns.h"
#include "systemsetup.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    forms::win32::setUpSystem();

    quorrel::Form1 form;
    if (!form.start())
        return 1;
    const bench::BounceTurns turns = bench::bounceInTurn(form, rounds);
    std::printf("bounce_ms=%.2f bare_ms=%.2f ratio=%.4f\n", turns.bounceMilliseconds, turns.bareMilliseconds,
                turns.ratio);
    return 0;
}

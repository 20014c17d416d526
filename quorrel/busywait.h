#ifndef QUORREL_BUSYWAIT_H
#define QUORREL_BUSYWAIT_H

#include "forms/checked.h"

namespace quorrel {

// The bounce's only pacing: sets count to 1 and adds 1 while it is at most
// delay, each count a checked increment stored in count.
//
// Out of line, and apart from the window: a loop in a function of its own
// compiles alike in every engine, where one browser's optimising compiler,
// given the loop inside the handler, kept its values on the stack and ran it
// two to three times slower; and the benchmarks time this very code with no
// window as the yardstick of a bounce, since engines run two identical copies
// of a loop at speeds a few per cent apart by where they place them.
[[gnu::noinline]] void busyWait(forms::Int32 &count, forms::Int32 delay);

} // namespace quorrel

#endif

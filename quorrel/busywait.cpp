/*
 * Counts past delay, ending at delay + 1, or at 1 when delay is below 1.
 */
#include "busywait.h"

namespace quorrel {

void busyWait(forms::Int32 &count, forms::Int32 delay)
{
    count = 1;
    while (count <= delay)
        ++count;
}

} // namespace quorrel

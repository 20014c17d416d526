// Quorrel's page with the bare counted wait of a design-size bounce beside it,
// so that a bounce run through the page (clicked, yielding a frame at a time)
// and the same counts with no window are timed in the same page.
#include "bench/barewait.h"
#include "quorrel/form1.h"

#include "forms/application.h"

#include <emscripten.h>

namespace {

// Unknown to the compiler, as the window's own counts are.
volatile std::int32_t fallDelay = quorrel::Form1::FallDelay;
volatile std::int32_t riseDelay = quorrel::Form1::RiseDelay;

} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE int bench_bareBounceWait()
{
    bench::BareWait bare;
    for (int step = 0; step < bench::FallSteps; ++step)
        bare.wait(fallDelay);
    for (int step = 0; step < bench::RiseSteps; ++step)
        bare.wait(riseDelay);
    return bare.DelayCount.value();
}

int main(int argc, char **argv)
{
    return forms::run<quorrel::Form1>(argc, argv, "Quorrel");
}

// Quorrel's page with the bare counted wait of a design-size bounce beside it,
// so that a bounce run through the page (clicked, yielding a frame at a time)
// and the same counts with no window are timed in the same page.
#include "bench/barewait.h"
#include "quorrel/form1.h"

#include "forms/application.h"

#include <emscripten.h>

extern "C" EMSCRIPTEN_KEEPALIVE int bench_bareBounceWait()
{
    bench::BareWait bare;
    bare.bounce();
    return bare.DelayCount.value();
}

int main(int argc, char **argv)
{
    return forms::run<quorrel::Form1>(argc, argv, "Quorrel");
}

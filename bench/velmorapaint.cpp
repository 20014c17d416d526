// The time to paint Velmora's window with its picture at the stored size, after
// 20 enlarges (3,300 times wider) and after 40 shrinks, each made by the real
// buttons: painting draws only the visible part from pixels decoded at no more
// than the picture's own size, so the three should cost about the same, and
// the peak memory (run each case in a process of its own) should stay flat.
#include "form1.h"
#include "forms/core/formaccess.h"
#include "windowpeer.h"
#include "formwindow.h"

#include <QImage>

#include <sys/resource.h>

#include <cstdlib>

#include <benchmark/benchmark.h>

namespace {

double peakResidentMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024;
}

void paintAfterZoom(benchmark::State &state)
{
    velmora::Form1 form;
    form.start();
    const auto clicks = state.range(0);
    for (auto click = 0; click < std::abs(clicks); ++click)
        forms::FormAccess::dispatch(form, clicks > 0 ? form.Command1 : form.Command2, forms::Event::Click);
    QWidget *window = static_cast<forms::qt::WindowPeer *>(forms::FormAccess::peer(form))->window();
    QImage target(window->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        window->render(&target);
        benchmark::DoNotOptimize(target.constBits());
    }
    state.counters["peak MB"] = peakResidentMegabytes();
}

} // namespace

BENCHMARK(paintAfterZoom)->Arg(0)->Name("paint/stored")->Unit(benchmark::kMicrosecond);
BENCHMARK(paintAfterZoom)->Arg(20)->Name("paint/after 20 enlarges")->Unit(benchmark::kMicrosecond);
BENCHMARK(paintAfterZoom)->Arg(-40)->Name("paint/after 40 shrinks")->Unit(benchmark::kMicrosecond);

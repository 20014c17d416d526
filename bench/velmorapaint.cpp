// The time to paint Velmora's window with its picture at the stored size, after
// 20 enlarges (3,300 times wider) and after 40 shrinks: painting draws only the
// visible part, so the three should cost about the same.
#include "form1.h"
#include "windowpeer.h"
#include "formwindow.h"

#include "forms/core/image.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <cmath>

#include <benchmark/benchmark.h>

namespace {

void paintAfterZoom(benchmark::State &state)
{
    velmora::Form1 form;
    const double factor = std::pow(1.5, double(state.range(0)));
    form.Image1.Width = float(form.Image1.Width.value() * factor);
    form.Image1.Height = float(form.Image1.Height.value() * factor);
    QWidget *window = static_cast<forms::qt::WindowPeer *>(form.formPeer())->window();
    QImage target(window->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        window->render(&target);
        benchmark::DoNotOptimize(target.constBits());
    }
}

} // namespace

BENCHMARK(paintAfterZoom)->Arg(0)->Name("paint/stored")->Unit(benchmark::kMicrosecond);
BENCHMARK(paintAfterZoom)->Arg(20)->Name("paint/after 20 enlarges")->Unit(benchmark::kMicrosecond);
BENCHMARK(paintAfterZoom)->Arg(-40)->Name("paint/after 40 shrinks")->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

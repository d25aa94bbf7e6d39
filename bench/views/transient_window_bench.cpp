// Drawing a page of 10^6 samples per point as the transient window does: onto an off-screen QImage
// through the workbench's canvas, at plot widths of 400 and 1600 pixels.
#include "page_of_samples.h"
#include "widgets/qt_canvas.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

namespace mivo::bench {
namespace {

void DrawPageOnImage(benchmark::State& state) {
    static const auto samples = PageOfSamples();
    const int width = static_cast<int>(state.range(0));
    const TransientScene scene = PageScene(*samples, width, 400);
    QImage image(width, 400, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&image);
        QtCanvas canvas(painter);
        DrawTransientPicture(canvas, scene);
    }
    state.counters["samples/s"] =
        benchmark::Counter(static_cast<double>(kStepsPerPage * kPoints), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(DrawPageOnImage)->Arg(400)->Arg(1600)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mivo::bench

// Fonts need a GUI application; without a display it runs on the offscreen platform.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

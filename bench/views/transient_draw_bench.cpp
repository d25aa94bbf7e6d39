// Tracing and drawing a page of 10^6 samples per point on a canvas that only counts: the work grows
// with the samples read, the vertices drawn with the plot's width.
#include "page_of_samples.h"

#include <benchmark/benchmark.h>

namespace mivo::bench {
namespace {

class CountingCanvas : public Canvas {
public:
    std::size_t vertices = 0;
    void SetPen(Colour, int) override {}
    void SetBrush(Colour) override {}
    void NoBrush() override {}
    void SetFont(int, bool) override {}
    void Line(Point, Point) override { vertices += 2; }
    void Polyline(std::span<const Point> points) override { vertices += points.size(); }
    void Polygon(std::span<const Point> points) override { vertices += points.size(); }
    void Rectangle(const Rect&) override {}
    void Ellipse(const Rect&) override {}
    void Text(Point, std::string_view) override {}
    int TextWidth(std::string_view text) override { return static_cast<int>(text.size()) * 6; }
};

void DrawPageOnCountingCanvas(benchmark::State& state) {
    static const auto samples = PageOfSamples();
    const TransientScene scene = PageScene(*samples, static_cast<int>(state.range(0)), 400);
    std::size_t vertices = 0;
    for (auto _ : state) {
        CountingCanvas canvas;
        DrawTransientPicture(canvas, scene);
        vertices = canvas.vertices;
        benchmark::DoNotOptimize(vertices);
    }
    state.counters["vertices"] = static_cast<double>(vertices);
    state.counters["samples/s"] =
        benchmark::Counter(static_cast<double>(kStepsPerPage * kPoints), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(DrawPageOnCountingCanvas)->Arg(400)->Arg(1600)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mivo::bench

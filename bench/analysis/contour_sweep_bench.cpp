// The frequency windows on a contour of 100 blocks (a step and 99 lags in a row): W(s) derived from
// the schema, then what each window draws of it, a chart of 1000 pixel columns and the hodograph, so
// that a large contour is seen to be drawn in well under the time a window may take to answer.
#include <benchmark/benchmark.h>

#include <string>

#include "analysis/analysis_context.h"
#include "analysis/contour_transfer.h"
#include "analysis/hodograph.h"
#include "blocks/block_library.h"
#include "model/part.h"
#include "model/schema.h"
#include "support/schema_drawing.h"
#include "views/plot/characteristic_picture.h"

namespace mivo {
namespace {

constexpr int kLags = 99;

// A canvas that draws nothing: the cost measured is that of the samples and the geometry.
class NullCanvas : public Canvas {
public:
    void SetPen(Colour, int) override {}
    void SetBrush(Colour) override {}
    void NoBrush() override {}
    void SetFont(int, bool) override {}
    void Line(Point, Point) override {}
    void Polyline(std::span<const Point> points) override { benchmark::DoNotOptimize(points.data()); }
    void Polygon(std::span<const Point>) override {}
    void Rectangle(const Rect&) override {}
    void Ellipse(const Rect&) override {}
    void Text(Point, std::string_view) override {}
    int TextWidth(std::string_view text) override { return static_cast<int>(text.size()) * 6; }
};

// Lags of time constants 0.01 .. 0.99 s, A after the step and B at the last lag's output.
std::unique_ptr<Schema> LongContour() {
    InstallBlockLibrary();
    std::string row = "0 lR";
    for (int i = 0; i < kLags; ++i) row += " 10 lR";
    auto schema = testing::DrawSchema(row);
    for (int i = 0; i < kLags; ++i) dynamic_cast<ParamBlock&>(*schema->At(2 + 2 * i, 0)).params[0] = 0.01 * (i + 1);
    testing::MarkPoint(*schema, 0, 1, 0);
    testing::MarkPoint(*schema, 1, 2 * kLags + 1, 0);
    return schema;
}

ContourTransfer Derive(Schema& schema) {
    ContourTransfer w;
    analysisContext.bringToFront = false;
    DeriveContourTransfer(schema, 0, 1, analysisContext, w);
    return w;
}

void BM_LongContourTransfer(benchmark::State& state) {
    auto schema = LongContour();
    for (auto _ : state) benchmark::DoNotOptimize(Derive(*schema).zeroPoleForm.poles.size());
}
BENCHMARK(BM_LongContourTransfer)->Unit(benchmark::kMillisecond);

void BM_LongContourChart(benchmark::State& state) {
    auto schema = LongContour();
    const ContourTransfer w = Derive(*schema);
    NullCanvas canvas;
    CharacteristicChart chart;
    chart.area = {0, 0, 1000, 400};
    chart.range = {-200.0, 20.0};
    for (auto _ : state) DrawCharacteristicChart(canvas, chart, w.zeroPoleForm, w.delay);
    state.counters["poles"] = static_cast<double>(w.zeroPoleForm.poles.size());
}
BENCHMARK(BM_LongContourChart)->Unit(benchmark::kMillisecond);

void BM_LongContourHodograph(benchmark::State& state) {
    auto schema = LongContour();
    const ContourTransfer w = Derive(*schema);
    std::size_t points = 0;
    for (auto _ : state) points = ComputeHodograph(w.zeroPoleForm, w.delay, -3.0, 3.0, {}).points.size();
    state.counters["points"] = static_cast<double>(points);
}
BENCHMARK(BM_LongContourHodograph)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mivo

// The phase portrait's page loop, ranges, mapping, tracing and export.
#include "views/plot/phase_portrait.h"

#include "model/number_text.h"
#include "model/part.h"
#include "model/schema.h"
#include "platform/output_file.h"
#include "widgets/plot/plot_frame.h"

#include <algorithm>
#include <cmath>

namespace mivo {
namespace {

// Records two signals as interleaved x and y samples, then turns them into axis ranges, a pixel
// curve with arrows, or text. PhaseRun advances the study one page at a time and appends a pair
// after a step; the free functions only read the Recorder it fills. The ranges pass through
// ComputePhaseRanges before a PhaseView uses them, because the mapping divides by their widths.
constexpr int kMargin = 20;
constexpr double kNarrowest = 1e-7;
constexpr double kWidening = 1e-8;
constexpr int kArrowSpacingSquared = 8100;  // 90 pixels
constexpr double kArrowSpread = 0.6;

// Gives a constant signal an axis of some width, since PixelOf and TracePhase divide by it: 5 to 5
// becomes 5 ± 1e-8.
void Widen(double& lo, double& hi) {
    if (hi - lo >= kNarrowest) return;
    lo -= kWidening;
    hi += kWidening;
}

}  // namespace

PhaseRun::PhaseRun(Schema& s, int x, int y, double length)
    : schema(s), xPoint(x), yPoint(y), pageLength(length), ticks_(s, Lowering::Flat) {}

PhaseRun::~PhaseRun() { samples.Clear(); }

double PhaseRun::Output(int point) const {
    const Block* block = schema.viewPoints[static_cast<std::size_t>(point)].block;
    // A view point with no block reads as 0.
    return block ? block->output : 0.0;
}

void PhaseRun::RecordPair() {
    const double x = Output(xPoint);
    double y;
    if (yPoint == kDerivativeAxis) {
        // Backward difference: with a step of 0.01, going from 1.00 to 1.05 gives 5.
        y = (x - prevX_) / ticks_.step();
        // Updated on the skipped first step too, which gives the second step its predecessor. The
        // value survives between pages, so a new page continues the derivative without a gap.
        prevX_ = x;
    } else {
        // A second signal needs no earlier sample, so its first pair is kept.
        skipFirst_ = false;
        y = Output(yPoint);
    }
    if (skipFirst_) {
        skipFirst_ = false;
        return;
    }
    // Both values go in together, x first; the readers take even positions as x and odd ones as y.
    samples.Append(static_cast<float>(ClampForRecord(x)));
    samples.Append(static_cast<float>(ClampForRecord(y)));
}

SegmentEnd PhaseRun::RunPage(const Progress& progress) {
    const double start = time;
    const double end = time + pageLength;
    const auto percent = [start, end](double now) {
        return static_cast<int>(std::nearbyint(std::clamp((now - start) * 100.0 / (end - start), 0.0, 100.0)));
    };
    const SegmentEnd outcome = ticks_.RunUntil(end, progress, percent, [this] { RecordPair(); });
    // Read back from the ticks because a run can stop before the end of the page.
    time = ticks_.time();
    return outcome;
}

PhaseRanges ComputePhaseRanges(const Recorder& samples, bool autoScale, const PhaseRanges& set) {
    PhaseRanges r = set;
    if (autoScale) {
        r = {};
        // The i + 1 test leaves out a last value without a partner.
        for (std::size_t i = 0; i + 1 < samples.count(); i += 2) {
            const double x = samples.At(i);
            const double y = samples.At(i + 1);
            if (i == 0) {
                // The first pair sets the bounds, so zero is not forced into the range.
                r = {x, x, y, y};
                continue;
            }
            r.minX = std::min(r.minX, x);
            r.maxX = std::max(r.maxX, x);
            r.minY = std::min(r.minY, y);
            r.maxY = std::max(r.maxY, y);
        }
    }
    Widen(r.minX, r.maxX);
    Widen(r.minY, r.maxY);
    return r;
}

// With x from 0 to 10 and an area 240 wide, 200 pixels remain between the margins, and x = 5 lies
// 120 pixels from the left edge. The y term is flipped because rows grow downwards.
Point PhaseView::PixelOf(double x, double y) const {
    return {ToPixel((x - range.minX) * (area.Width() - 2 * kMargin) / (range.maxX - range.minX)) + area.left + kMargin,
            ToPixel((range.maxY - y) * (area.Height() - 2 * kMargin) / (range.maxY - range.minY)) + area.top + kMargin};
}

// The column is counted from the area's left edge, whereas PixelOf returns canvas pixels with
// area.left added.
double PhaseView::XAt(int column) const {
    return range.minX + (range.maxX - range.minX) * (column - kMargin) / (area.Width() - 2 * kMargin);
}

double PhaseView::YAt(int row) const {
    return range.maxY - (range.maxY - range.minY) * (row - kMargin) / (area.Height() - 2 * kMargin);
}

PhaseTrace TracePhase(const Recorder& samples, const PhaseView& view, const Progress& progress) {
    PhaseTrace trace;
    const std::size_t pairs = samples.count() / 2;
    if (pairs == 0) return trace;
    double lastX = samples.At(0);
    double lastY = samples.At(1);
    Point arrowAt = view.PixelOf(lastX, lastY);
    trace.line.push_back(arrowAt);
    const double xScale = (view.area.Width() - 2 * kMargin) / (view.range.maxX - view.range.minX);
    const double yScale = (view.area.Height() - 2 * kMargin) / (view.range.maxY - view.range.minY);
    for (std::size_t i = 1; i < pairs; ++i) {
        // A false answer ends the loop, and the part traced so far is returned.
        if (progress && i % kStepsPerProgress == 0 &&
            !progress(static_cast<int>(std::nearbyint(static_cast<double>(i) * 100.0 / static_cast<double>(pairs)))))
            break;
        const double x = samples.At(2 * i);
        const double y = samples.At(2 * i + 1);
        const Point p = view.PixelOf(x, y);
        const Point& pen = trace.line.back();
        // Skipping also leaves lastX and lastY alone, so an arrow's direction is taken from the
        // last point that was drawn.
        if (p.x == pen.x && p.y == pen.y) continue;
        trace.line.push_back(p);
        const int dx = p.x - arrowAt.x;
        const int dy = p.y - arrowAt.y;
        // Straight distance from the previous arrow, compared as squares: 60 across and 70 down
        // give 8500, enough for an arrow.
        if (dx * dx + dy * dy > kArrowSpacingSquared) {
            arrowAt = p;
            // Pointing back along the curve, in screen coordinates.
            const double theta = std::atan2((y - lastY) * yScale, (lastX - x) * xScale);
            const auto end = [&p](double angle) {
                return Point{p.x + ToPixel(10 * std::cos(angle)), p.y + ToPixel(10 * std::sin(angle))};
            };
            trace.arrows.push_back({p, end(theta + kArrowSpread), end(theta - kArrowSpread)});
        }
        lastX = x;
        lastY = y;
    }
    return trace;
}

void WritePhaseText(const Recorder& samples, std::ostream& out) {
    for (std::size_t i = 0; i + 1 < samples.count(); i += 2)
        out << FormatExport(samples.At(i + 1)) << ' ' << FormatExport(samples.At(i)) << '\n';
}

bool SavePhaseText(const Recorder& samples, const std::string& path) {
    OutputFile file(path);
    WritePhaseText(samples, file.Stream());
    return file.Commit();
}

}  // namespace mivo

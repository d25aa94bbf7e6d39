// Drawing a transient study: grid, axes, curves and the legend.
#include "views/plot/transient_picture.h"

#include "model/number_text.h"
#include "widgets/plot/nice_step.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace mivo {

namespace {

// Draws a transient study: white background, grid and axes, then the curves one after another,
// with the legend as a separate call. Both grids get their values from ForGridValues and map them
// through the scene's PlotFrame. Each curve goes through TraceCurve into a reused vertex list and
// is then stroked, with progress reported across all curves. The label font selected in
// DrawTransientGrid stays in force, and later text widths, including the bold pen's, are measured
// in it.
constexpr double kZero = 1e-10;
// No axis gets more grid lines than this, whatever the numbers say.
constexpr int kMaxGridLines = 200;
constexpr std::size_t kMaxLabel = 20;
// Vertices in one Polyline call; neighbouring pieces share one of them.
constexpr std::size_t kPolylinePiece = 64;

// Depends on the font selected at the time, so the font is set before the grids are drawn. A "1"
// of 6 pixels gives an axis 4 pixels wide.
int AxisWidth(Canvas& canvas) { return std::max(1, canvas.TextWidth("1") * 2 / 3); }

std::string Label(double v) {
    std::string text = FormatNumber(v);
    if (text.size() > kMaxLabel) text.resize(kMaxLabel);
    return text;
}

// Grid values k * step from the step below `from` until `until`, by index so that a step too small
// for the magnitude of `from` cannot stall the loop.
template <typename Visit>
void ForGridValues(double from, double until, double step, Visit visit) {
    // Written as a negation so that NaN is turned away along with zero and negative steps.
    if (!(step > 0)) return;
    // Truncation goes towards zero, and taking one more off puts the start at or below from on
    // either side of zero: -0.3 with a step of 0.2 starts at -0.4.
    const double first = std::trunc(from / step) - 1;
    if (!std::isfinite(first)) return;
    for (int i = 0; i < kMaxGridLines; ++i) {
        // Multiplying by the index also keeps rounding errors from adding up along the axis.
        const double v = (first + i) * step;
        if (!(v <= until)) break;
        visit(v);
    }
}

void VerticalGrid(Canvas& canvas, const TransientScene& scene) {
    const PlotFrame& f = scene.frame;
    const Rect& r = f.area;
    const int axisWidth = AxisWidth(canvas);
    ForGridValues(f.start, f.end, NiceStep(f.end - f.start), [&](double x) {
        const int px = f.XOf(x);
        // The product may miss zero slightly, so the axis is found by a tolerance.
        if (std::abs(x) < kZero) {
            canvas.SetPen(LineColour(kAxisColour), axisWidth);
            canvas.Line({px, r.bottom - 14}, {px, r.top + 10});
            canvas.Line({px, r.top + 10}, {px - 3, r.top + 13});
            canvas.Line({px, r.top + 10}, {px + 3, r.top + 13});
            // Beyond the arrow tip, the last 10 pixels continue as an ordinary grid line.
            canvas.SetPen(kGridColour, 1);
            canvas.Line({px, r.top + 10}, {px, r.top});
        } else {
            canvas.SetPen(kGridColour, 1);
            canvas.Line({px, r.top}, {px, r.bottom - 14});
        }
        const std::string label = Label(x);
        const int width = canvas.TextWidth(label);
        // A line inside the plot keeps its whole label inside, the one at the right edge above all.
        int left = px - width / 2;
        // The inner max keeps the upper bound from falling below the lower one, which std::clamp
        // does not allow, when a label is wider than the plot. With the right edge at 400, a
        // 30-pixel label for a line at 400 moves from 385 to 370.
        if (px >= r.left && px <= r.right) left = std::clamp(left, r.left, std::max(r.left, r.right - width));
        canvas.SetPen(kBlack, 1);
        canvas.Text({left, r.bottom - kLabelPixels - 2}, label);
    });
}

void HorizontalGrid(Canvas& canvas, const TransientScene& scene) {
    const PlotFrame& f = scene.frame;
    const Rect& r = f.area;
    const int axisWidth = AxisWidth(canvas);
    const double span = scene.viewMax - scene.viewMin;
    // The extra tenth of the span keeps a line at the top edge from being lost to rounding: a view
    // from 0 to 100 runs until 110 and still ends with the line at 100.
    ForGridValues(scene.viewMin, scene.viewMax + 0.1 * span, NiceStep(span), [&](double v) {
        const int py = f.YOf(v, scene.viewMin, scene.viewMax);
        if (std::abs(v) < kZero) {
            canvas.SetPen(LineColour(kAxisColour), axisWidth);
            canvas.Line({r.left, py}, {r.right - 10, py});
            canvas.Line({r.right - 10, py}, {r.right - 13, py - 3});
            canvas.Line({r.right - 10, py}, {r.right - 13, py + 3});
            canvas.SetPen(kGridColour, 1);
            canvas.Line({r.right - 10, py}, {r.right, py});
        } else {
            canvas.SetPen(kGridColour, 1);
            canvas.Line({r.left, py}, {r.right, py});
        }
        canvas.SetPen(kBlack, 1);
        canvas.Text({r.left + 2, py - kLabelPixels - 2}, Label(v) + (scene.percent ? "%" : ""));
    });
}

}  // namespace

void DrawTransientGrid(Canvas& canvas, const TransientScene& scene) {
    // Must precede both grids, which measure their labels and axis width with it.
    canvas.SetFont(kLabelPixels, false);
    VerticalGrid(canvas, scene);
    HorizontalGrid(canvas, scene);
}

bool DrawTransientPicture(Canvas& canvas, const TransientScene& scene, const DrawProgress& progress) {
    canvas.SetPen(kWhite, 1);
    canvas.SetBrush(kWhite);
    canvas.Rectangle(scene.frame.area);
    DrawTransientGrid(canvas, scene);

    const int curveCount = static_cast<int>(scene.curves.size());
    // Half the width of "1": the labels' font is larger than the one the bold pen was made for.
    const int penWidth = scene.bold ? std::max(2, canvas.TextWidth("1") / 2) : 1;
    const double span = scene.frame.end - scene.frame.start;
    std::vector<Point> vertices;
    for (int k = 0; k < curveCount; ++k) {
        const CurveDrawing& curve = scene.curves[static_cast<std::size_t>(k)];
        const auto traceProgress = [&](double t) {
            if (!progress) return true;
            const double done = span > 0 ? (t - scene.frame.start) * 100.0 / span : 100.0;
            // Each curve takes an equal share of the whole: halfway through the second of four
            // curves, (50 + 100) / 4 is reported as 37.
            return progress(static_cast<int>(std::clamp((done + 100.0 * k) / curveCount, 0.0, 100.0)));
        };
        // When stopped, the vertices traced so far are still drawn before the function returns
        // false.
        const bool finished = TraceCurve(curve.track, scene.frame, curve.scale, curve.stepped, vertices, traceProgress);
        canvas.SetPen(LineColour(curve.colour), penWidth);
        // The loop below needs two vertices, so a lone one is drawn as a line onto itself.
        if (vertices.size() == 1) canvas.Line(vertices[0], vertices[0]);
        // In pieces that share their end vertices: a wide pen strokes many short polylines far faster
        // than one long one that crosses itself in every column.
        for (std::size_t from = 0; from + 1 < vertices.size(); from += kPolylinePiece - 1) {
            const std::size_t count = std::min(kPolylinePiece, vertices.size() - from);
            canvas.Polyline(std::span<const Point>(vertices).subspan(from, count));
        }
        if (!finished) return false;
    }
    return true;
}

std::string LegendText(const LegendEntry& entry, bool percent) {
    std::string text = std::string("Точка ") + entry.letter;
    if (percent) text += "   min:" + FormatNumber(entry.scaleMin) + "   max:" + FormatNumber(entry.scaleMax);
    return text;
}

void DrawTransientLegend(Canvas& canvas, const Rect& area, const std::vector<LegendEntry>& entries, bool percent) {
    canvas.SetFont(kLegendPixels, false);
    const int lineHeight = kLegendPixels * 5 / 4;
    const int swatchWidth = canvas.TextWidth("AA");
    int x = area.left, y = area.top, columnWidth = 0;
    for (const LegendEntry& entry : entries) {
        // Starts a new column when the next line would not fit. The second test lets an area lower
        // than one line still take one entry per column.
        if (y + lineHeight > area.bottom && y > area.top) {
            // Moves past the widest entry of the finished column, plus one swatch width as a gap.
            x += columnWidth + swatchWidth;
            y = area.top;
            columnWidth = 0;
        }
        const std::string text = LegendText(entry, percent);
        canvas.SetPen(kBlack, 1);
        canvas.SetBrush(FillColour(entry.colour));
        canvas.Rectangle({x, y, x + swatchWidth, y + kLegendPixels});
        canvas.Text({x + swatchWidth + swatchWidth / 2, y}, text);
        // The 3/2 matches the offset at which the text starts. A swatch of 20 and a text of 60
        // make a column of 90, and the next one begins 110 pixels further right.
        columnWidth = std::max(columnWidth, swatchWidth * 3 / 2 + canvas.TextWidth(text));
        y += lineHeight;
    }
}

}  // namespace mivo

// The drawing of the logarithmic characteristics.
#include "views/plot/characteristic_picture.h"

#include "model/number_text.h"
#include "views/plot/transient_picture.h"
#include "widgets/plot/nice_step.h"
#include "widgets/plot/plot_frame.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace mivo {
namespace {

// Paints one Bode chart, amplitude in dB or phase, from back to front: white background, decade
// lines, value lines, axes, the -180° mark and finally the curve. ChartMap is the shared link,
// turning lg w and a value into pixels for grid and curve alike. Phase values stay in radians
// throughout, and only the grid steps and labels are in degrees, so each grid value is converted
// before it is mapped. The canvas keeps its pen and font between calls, so each step depends on
// what was selected last.
constexpr double kDegrees = 180.0 / std::numbers::pi;
constexpr Colour kAmplitudeColour = Rgb(0, 0, 255);
constexpr Colour kPhaseColour = Rgb(255, 0, 0);
constexpr int kPowerPixels = 7;

// Values and lg w to pixels of the chart, without margins, as the read-out maps them back.
struct ChartMap {
    const CharacteristicChart& chart;
    // An empty span maps to the left edge instead of dividing by zero. With lg w from -3 to 3 over
    // 600 pixels, lg w = 0 lands 300 pixels from the left.
    int X(double lgw) const {
        const double span = chart.lgwHi - chart.lgwLo;
        return chart.area.left + (span > 0 ? ToPixel((lgw - chart.lgwLo) * chart.area.Width() / span) : 0);
    }
    // Pixels grow downwards, so the distance is taken from the top value. The result is not
    // limited to the area, which is why the grid code tests it before drawing.
    int Y(double v) const {
        const double span = chart.range.top - chart.range.bottom;
        return chart.area.top + (span > 0 ? ToPixel((chart.range.top - v) * chart.area.Height() / span) : 0);
    }
};

void Arrow(Canvas& canvas, Point tip, bool up) {
    const Point a = up ? Point{tip.x - 3, tip.y + 7} : Point{tip.x - 7, tip.y - 3};
    const Point b = up ? Point{tip.x + 3, tip.y + 7} : Point{tip.x - 7, tip.y + 3};
    canvas.Line(a, tip);
    canvas.Line(b, tip);
}

}  // namespace

double ChartGridStep(Characteristic which, ValueRange range) {
    if (which == Characteristic::Phase) return NiceStep((range.top - range.bottom) * kDegrees);
    const double step = NiceStep(range.top - range.bottom);
    // A 60 dB range gives a step of 10, which becomes 20, one line per 20 dB, the usual slope
    // unit. A 20 dB range gives 2.5 and keeps it.
    return step >= 5.0 && step <= 30.0 ? 20.0 : step;
}

void DrawCharacteristicChart(Canvas& canvas, const CharacteristicChart& chart, const ZeroPoleForm& zpf, Real delay) {
    const Rect& area = chart.area;
    const ChartMap map{chart};
    const bool phase = chart.which == Characteristic::Phase;
    canvas.SetPen(kWhite, 1);
    canvas.SetBrush(kWhite);
    canvas.Rectangle(area);
    canvas.SetFont(kLabelPixels, false);

    // Decades: silver lines labelled 10 with the power raised.
    if (chart.lgwHi > chart.lgwLo && chart.lgwHi - chart.lgwLo < 100) {
        // Truncation goes towards zero, so one more is taken off to start at or before the left
        // edge: -2.5 gives -3. Decades out of view are skipped below.
        for (int decade = static_cast<int>(std::trunc(chart.lgwLo)) - 1; decade <= chart.lgwHi; ++decade) {
            const int x = map.X(decade);
            if (x < area.left || x >= area.right) continue;
            canvas.SetPen(LineColour(kGridColour), 1);
            canvas.Line({x, area.top}, {x, area.bottom});
            // Selected again for each decade, since the power's label leaves the smaller font
            // behind.
            canvas.SetFont(kLabelPixels, false);
            canvas.Text({x + 2, area.bottom - kLabelPixels - 4}, "10");
            canvas.SetFont(kPowerPixels, false);
            canvas.Text({x + 2 + canvas.TextWidth("10") + 1, area.bottom - kLabelPixels - 9},
                        std::to_string(decade).substr(0, 2));
        }
    }

    // Values: lines every grid step, labelled at the left; the zero line is the lg w axis.
    const double step = ChartGridStep(chart.which, chart.range);
    // Size of one grid unit in the chart's own values. A phase range of 180° has a step of 25, and
    // its line at 25° is mapped at about 0.436 rad.
    const double unit = phase ? 1.0 / kDegrees : 1.0;
    const double tolerance = phase ? 0.01 : 0.1;
    canvas.SetFont(kLabelPixels, false);
    // Rejects a zero step, which would never advance, and bounds the number of lines.
    if (step > 0 && (chart.range.top - chart.range.bottom) / (step * unit) < 1000) {
        const double first = (std::trunc(chart.range.bottom / unit / step) - 1) * step;
        for (double v = first; v * unit <= chart.range.top + tolerance; v += step) {
            // Repeated adding can leave a tiny remainder at zero. Snapping it makes the exact
            // comparisons below find the axis, and the label reads as zero.
            const double value = std::abs(v) < step * 1e-6 ? 0.0 : v;
            const int y = map.Y(value * unit);
            if (y < area.top || y >= area.bottom) continue;
            canvas.SetPen(LineColour(value == 0.0 ? kAxisColour : kGridColour), 1);
            canvas.Line({area.left, y}, {area.right, y});
            canvas.Text({area.left + 2, y - kLabelPixels - 2}, FormatNumber(value));
            if (value == 0.0) {
                Arrow(canvas, {area.right - 1, y}, false);
                const std::string omega = "ω [ rad/сек ]";
                canvas.Text({area.right - canvas.TextWidth(omega) - 10, y + 3}, omega);
            }
        }
    }

    // The axis w = 1.
    const int x0 = map.X(0.0);
    if (x0 >= area.left && x0 < area.right) {
        canvas.SetPen(LineColour(kAxisColour), 1);
        canvas.Line({x0, area.bottom}, {x0, area.top});
        Arrow(canvas, {x0, area.top}, true);
        canvas.Text({x0 + 6, area.top + 2}, phase ? "φ°" : "L [ ДБ ]");
    }

    if (phase) {
        // The -180° level, from which the phase margin is read, dashed as 2 pixels in every 4. The
        // last dash is cut at the right edge.
        const int y = map.Y(-std::numbers::pi);
        if (y >= area.top && y < area.bottom) {
            canvas.SetPen(kBlack, 1);
            for (int x = area.left; x < area.right; x += 4) canvas.Line({x, y}, {std::min(x + 2, area.right), y});
        }
    }

    // The curve, one sample per column; a gap where it is not finite.
    const int width = area.Width();
    // Must come before the division by width below.
    if (width <= 0) return;
    canvas.SetPen(LineColour(phase ? kPhaseColour : kAmplitudeColour),
                  chart.bold ? std::max(1, canvas.TextWidth("1")) : 1);
    std::vector<Point> run;
    const double columnStep = (chart.lgwHi - chart.lgwLo) / width;
    // Ends the current stretch so that no line bridges a gap. A stretch of one point draws
    // nothing.
    auto flush = [&] {
        if (run.size() > 1) canvas.Polyline(run);
        run.clear();
    };
    // Runs to width inclusive, so both lgwLo and lgwHi are sampled.
    for (int column = 0; column <= width; ++column) {
        const double lgw = chart.lgwLo + columnStep * column;
        const auto sample = CharacteristicAt(zpf, delay, lgw);
        if (!sample) {
            flush();
            continue;
        }
        run.push_back({area.left + column, map.Y(phase ? sample->phase : sample->amplitude)});
    }
    flush();
}

}  // namespace mivo

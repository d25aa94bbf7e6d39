// Applying the view settings to a transient study.
#include "views/plot/transient_scales.h"

#include "model/schema.h"
#include "model/transient_run.h"

#include <algorithm>
#include <cmath>

namespace mivo {

namespace {
// Settles the value ranges a transient study is drawn with. ApplyScaleSettings starts from the
// settings, may replace them with extremes found in the samples, and writes the outcome back into
// the run and its view points. CurveScaleOf then turns the visible range into real values for one
// curve, so it relies on what the first call left behind.
constexpr double kNarrowest = 1e-7;
constexpr double kPercentRange = 125.0;

// A constant 0 becomes -1e-7..1e-7, so the plot's height does not stand for an empty range.
void WidenNarrow(double& lo, double& hi) {
    if (hi - lo < kNarrowest) {
        lo -= kNarrowest;
        hi += kNarrowest;
    }
}
}  // namespace

TransientScales ApplyScaleSettings(TransientRun& run, const TransientScaleSettings& settings) {
    TransientScales scales;
    scales.autoScale = settings.autoScale;
    scales.singleScale = settings.singleScale || run.points.size() == 1;
    scales.viewMin = settings.min;
    scales.viewMax = settings.max;

    auto& viewPoints = run.schema.viewPoints;
    const std::size_t stride = run.points.size();
    if (scales.autoScale && run.samples.count() >= 2 && stride > 0) {
        bool first = true;
        // The samples of all recorded points lie interleaved, `stride` apart for one curve: with 3
        // points, curve 1 reads samples 1, 4, 7.
        for (std::size_t k = 0; k < stride; ++k) {
            ViewPoint& point = viewPoints[run.points[k]];
            if (point.shown != 1) continue;
            bool firstOfPoint = true;
            for (std::size_t i = k; i < run.samples.count(); i += stride) {
                const double v = run.samples.At(i);
                if (scales.singleScale) {
                    scales.viewMin = first ? v : std::min(scales.viewMin, v);
                    scales.viewMax = first ? v : std::max(scales.viewMax, v);
                    first = false;
                } else {
                    point.scaleMin = firstOfPoint ? v : std::min(point.scaleMin, v);
                    point.scaleMax = firstOfPoint ? v : std::max(point.scaleMax, v);
                    firstOfPoint = false;
                }
            }
        }
    }
    scales.viewMin = std::min(scales.viewMin, 0.0);
    scales.viewMax = std::max(scales.viewMax, 0.0);
    if (scales.singleScale) {
        WidenNarrow(scales.viewMin, scales.viewMax);
    } else {
        scales.viewMin = -kPercentRange;
        scales.viewMax = kPercentRange;
        for (std::uint8_t index : run.points) {
            ViewPoint& point = viewPoints[index];
            if (point.shown == 1) WidenNarrow(point.scaleMin, point.scaleMax);
        }
    }
    run.commonMin = scales.viewMin;
    run.commonMax = scales.viewMax;
    return scales;
}

// Per curve, the view is a percentage of the curve's largest magnitude: a point of -2..8 has m =
// 8, so the full -125..125 becomes -10..10 with zero in the middle.
CurveScale CurveScaleOf(const ViewPoint& point, const TransientScales& scales) {
    if (scales.singleScale) return {scales.viewMin, scales.viewMax};
    const double m = std::max(std::abs(point.scaleMax), std::abs(point.scaleMin));
    return {m * scales.viewMin * 0.01, m * scales.viewMax * 0.01};
}

}  // namespace mivo

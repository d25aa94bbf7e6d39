// The box of the hodograph plot.
#include "analysis/hodograph_scale.h"

#include <algorithm>

namespace mivo {
namespace {

// Builds the plot box by starting from a small seed rectangle and letting each chosen curve push
// its edges outward, so an empty curve leaves the box as it was.
void Widen(PlotBox& box, std::span<const CurvePoint> points) {
    for (const CurvePoint& p : points) {
        box.reMin = std::min(box.reMin, p.re);
        box.reMax = std::max(box.reMax, p.re);
        box.imMin = std::min(box.imMin, p.im);
        box.imMax = std::max(box.imMax, p.im);
    }
}

}  // namespace

PlotBox ScaleHodograph(AutoscaleType type, std::span<const CurvePoint> hodograph, std::span<const CurvePoint> curve,
                       bool frequencyPulse, const double* popovPoint, PlotBox manual) {
    PlotBox box{-1.0, 0.01, -0.001, 0.001};
    if (type == AutoscaleType::Manual) {
        box = manual;
        // The max edges stay and the mins give way: reMin 3 with reMax 2 becomes 1.9999.
        box.reMin = std::min(box.reMin, box.reMax - 1e-4);
        box.imMin = std::min(box.imMin, box.imMax - 1e-4);
    }
    if (type == AutoscaleType::Hodograph || type == AutoscaleType::Both) Widen(box, hodograph);
    if (type == AutoscaleType::Curve || type == AutoscaleType::Both) {
        if (frequencyPulse) {
            box.reMin = -2.5;
            box.imMin = -1.5;
        } else {
            Widen(box, curve);
        }
    }
    // Applied last, so the Popov point can widen a manual box too.
    if (popovPoint) box.reMin = std::min(box.reMin, *popovPoint);
    return box;
}

}  // namespace mivo

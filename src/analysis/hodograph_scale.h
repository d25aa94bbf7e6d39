// ScaleHodograph: the box of the hodograph plot from its curves or the settings.
#pragma once

#include <span>

#include "analysis/hodograph.h"

namespace mivo {

// The settings' "Autoscale Type": by the hodograph, by the describing-function curve, by both, by hand.
enum class AutoscaleType { Hodograph = 0, Curve = 1, Both = 2, Manual = 3 };

struct PlotBox {
    double reMin = -2.0;
    double reMax = 2.0;
    double imMin = -2.0;
    double imMax = 2.0;
};

// From Re [-1, 0.01], Im [-0.001, 0.001], widened over the chosen curves; the curve of a
// frequency-pulse modulator (its table) sets Re min -2.5 and Im min -1.5 instead. By hand: `manual`,
// each min lowered until it is at least 1e-4 below its max. With a Popov point, Re min reaches -1/K.
PlotBox ScaleHodograph(AutoscaleType type, std::span<const CurvePoint> hodograph, std::span<const CurvePoint> curve,
                       bool frequencyPulse, const double* popovPoint, PlotBox manual);

}  // namespace mivo

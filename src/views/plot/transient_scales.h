// The scales of a transient study: the settings applied to what has been recorded.
#pragma once

namespace mivo {

class TransientRun;
struct ViewPoint;

// The view settings of the transient response ("Автомасштаб", "Единый масштаб", the common scale).
struct TransientScaleSettings {
    bool autoScale = true;
    bool singleScale = true;
    double min = 0.0;
    double max = 1.0;
};

// What the window draws with: its own copies of the switches and the visible value range, which is a
// percentage (-125 .. 125) when each curve has its own scale.
struct TransientScales {
    bool autoScale = true;
    bool singleScale = true;
    double viewMin = 0.0;
    double viewMax = 1.0;
};

// Applies `settings` to the study: with one recorded point the scale is single; with automatic scaling
// the extremes of the recorded samples of the shown points become the common scale or each point's
// own; the range always takes in 0 and is never narrower than 1e-7. The run's `commonMin`/`commonMax`
// (the full value range of the zoom bar) become the visible range.
TransientScales ApplyScaleSettings(TransientRun& run, const TransientScaleSettings& settings);

struct CurveScale {
    double lo;
    double hi;
};
// The value range of the plot's height for one curve.
CurveScale CurveScaleOf(const ViewPoint& point, const TransientScales& scales);

}  // namespace mivo

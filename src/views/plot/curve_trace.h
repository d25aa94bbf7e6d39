// The polyline of one recorded curve, at most a few vertices per pixel column however many samples
// fall into it.
#pragma once

#include "model/canvas.h"
#include "views/plot/transient_scales.h"
#include "widgets/plot/plot_frame.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace mivo {

class Recorder;

// One point's samples among the interleaved samples of a study: sample j of the point is at
// j * stride + position and belongs to model time j * step.
struct SampleTrack {
    const Recorder* samples = nullptr;
    std::size_t stride = 1;
    std::size_t position = 0;
    double step = 0.01;
    std::int64_t steps = 0;  // steps recorded
};

// Called every 201 samples with the model time reached; false stops the tracing.
using TraceProgress = std::function<bool(double time)>;

inline constexpr int kSamplesPerDrawProgress = 201;

// The vertices of the curve over the frame's time range, from max(start, 0). Samples that fall into
// the pen's pixel column only widen that column's extent, which is drawn as one vertical stroke when
// the curve moves on; a stepped signal holds its value to the next sample's column, then jumps.
// False when `progress` stopped it; `vertices` then holds what was traced.
bool TraceCurve(const SampleTrack& track, const PlotFrame& frame, CurveScale scale, bool stepped,
                std::vector<Point>& vertices, const TraceProgress& progress = {});

}  // namespace mivo

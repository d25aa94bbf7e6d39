// The page loop of the transient response: ticking, recording, progress and arithmetic faults.
#include "model/transient_run.h"

#include "model/part.h"
#include "model/run_state.h"
#include "model/schema.h"

#include <algorithm>
#include <cmath>

namespace mivo {

TransientRun::TransientRun(Schema& s, Lowering lowering) : schema(s), ticks_(s, lowering) {
    // The choice is fixed here for the whole study, so every tick records the same points in the
    // same order.
    for (std::uint8_t i = 0; i < kViewPointCount; ++i) {
        const ViewPoint& point = schema.viewPoints[i];
        if (point.marked == 1 && point.shown == 1) points.push_back(i);
    }
    // With `endTime` 10 the margin is -0.5 and the first visible range runs from -0.5 to 10.
    leftMargin = -0.05 * endTime;
    segmentStart = leftMargin;
    segmentEnd = endTime;
}

TransientRun::~TransientRun() { samples.Clear(); }

// Samples are interleaved, one per point and tick: with 3 points, tick 2 of point 1 is sample 7,
// counting from 0. A point without a block records 0.
void TransientRun::RecordPoints() {
    for (std::uint8_t index : points) {
        const Block* block = schema.viewPoints[index].block;
        const double v = ClampForRecord(block ? block->output : 0.0);
        samples.Append(static_cast<float>(v));
        if (!autoScale) continue;
        if (singleScale) {
            commonMin = std::min(commonMin, v);
            commonMax = std::max(commonMax, v);
        } else {
            ViewPoint& point = schema.viewPoints[index];
            point.scaleMin = std::min(point.scaleMin, v);
            point.scaleMax = std::max(point.scaleMax, v);
        }
    }
}

SegmentEnd TransientRun::RunSegment(const Progress& progress, ScaleSettings scale) {
    // The old range must be read before it is overwritten below. With `endTime` 10, the first page
    // has length 10; the second, starting at t = 10, shows 9.5 to 20, and the third takes its
    // length 10.5 from that.
    const double pageStart = std::max(segmentStart, 0.0);
    const double length = segmentEnd - pageStart;
    segmentStart = t + leftMargin;
    segmentEnd = t + length;
    autoScale = scale.autoScale;
    singleScale = scale.singleScale;
    const auto percent = [this](double now) {
        // Updated here because `percent` is evaluated just before the progress callback, which may
        // read `t`.
        t = now;
        const double span = segmentEnd - segmentStart;
        // Measured over the visible range, margin included: time 5 in -0.5 to 10 gives 52.
        return span > 0 ? static_cast<int>(std::nearbyint(std::clamp((now - segmentStart) * 100.0 / span, 0.0, 100.0)))
                        : 100;
    };
    const SegmentEnd outcome = ticks_.RunUntil(segmentEnd, progress, percent, [this] { RecordPoints(); });
    t = ticks_.time();
    // A page cut short ends at the time reached, and the next page takes its length from that.
    segmentEnd = t;
    return outcome;
}

}  // namespace mivo

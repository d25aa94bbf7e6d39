// Tracing a recorded curve into a compressed polyline.
#include "views/plot/curve_trace.h"

#include "model/recorder.h"

#include <algorithm>
#include <cmath>

namespace mivo {

namespace {

// The first step whose time is not before `t` is at most one step later than this one.
std::int64_t FirstStep(double t, double step, std::int64_t steps) {
    if (!(t > 0) || !(step > 0)) return 0;
    const double j = std::trunc(t / step);
    return j >= static_cast<double>(steps) ? steps : static_cast<std::int64_t>(j);
}

}  // namespace

bool TraceCurve(const SampleTrack& track, const PlotFrame& frame, CurveScale scale, bool stepped,
                std::vector<Point>& vertices, const TraceProgress& progress) {
    vertices.clear();
    if (!track.samples || track.stride == 0 || !(track.step > 0)) return true;
    const double from = std::max(frame.start, 0.0);
    // The last step drawn starts before the right edge; the slack absorbs the rounding of j * step.
    const double until = frame.end - track.step * 1e-6;

    Point pen{};
    bool started = false;
    bool columnExtent = false;  // further samples fell into the pen's column
    int columnHigh = 0, columnLow = 0, columnLast = 0;
    int sinceProgress = 0;
    for (std::int64_t j = FirstStep(from, track.step, track.steps); j < track.steps; ++j) {
        const double t = static_cast<double>(j) * track.step;
        if (t >= until) break;
        const std::size_t index = static_cast<std::size_t>(j) * track.stride + track.position;
        const Point p{frame.XOf(t), frame.YOf(track.samples->At(index), scale.lo, scale.hi)};
        if (!started) {
            vertices.push_back(p);
            pen = p;
            started = true;
        } else if (p.x == pen.x) {
            if (!columnExtent) {
                columnHigh = columnLow = pen.y;
                columnExtent = true;
            }
            columnHigh = std::min(columnHigh, p.y);
            columnLow = std::max(columnLow, p.y);
            columnLast = p.y;
        } else {
            if (columnExtent) {
                vertices.push_back({pen.x, columnHigh});
                vertices.push_back({pen.x, columnLow});
                pen.y = columnLast;
                vertices.push_back(pen);
                columnExtent = false;
            }
            // A stepped output holds its value until the next sample's time.
            if (stepped && p.y != pen.y) vertices.push_back({p.x, pen.y});
            vertices.push_back(p);
            pen = p;
        }
        if (++sinceProgress >= kSamplesPerDrawProgress) {
            sinceProgress = 0;
            if (progress && !progress(t)) return false;
        }
    }
    if (columnExtent) {
        vertices.push_back({pen.x, columnHigh});
        vertices.push_back({pen.x, columnLow});
        vertices.push_back({pen.x, columnLast});
    }
    return true;
}

}  // namespace mivo

// Building the scene and the legend of a transient study.
#include "views/plot/transient_scene.h"

#include "model/schema.h"
#include "model/transient_run.h"

#include <algorithm>

namespace mivo {

// Turns a recorded run and its scales into what the picture code draws: a scene with one curve per
// shown point, and a matching legend. Curves are found by their position among the run's recorded
// points, not by view point index, and their tracks get the address of the run's samples, so a
// scene should not outlive its run.
SampleTrack TrackOf(const TransientRun& run, std::size_t position) {
    return {&run.samples, run.points.size(), position, run.step(), run.stepsDone()};
}

// With recorded points 0, 2 and 5, index 5 gives 2 and index 1 gives -1.
int RecordedPosition(const TransientRun& run, int index) {
    const auto found = std::find(run.points.begin(), run.points.end(), index);
    return found == run.points.end() ? -1 : static_cast<int>(found - run.points.begin());
}

TransientScene MakeTransientScene(const TransientRun& run, const TransientScales& scales, const Rect& area, bool bold,
                                  SceneRange range) {
    TransientScene scene;
    scene.frame.area = area;
    scene.percent = !scales.singleScale;
    scene.bold = bold;
    // A copy, so that drawing the whole study leaves the caller's zoom as it is.
    TransientScales shown = scales;
    if (range == SceneRange::Whole) {
        scene.frame.start = run.leftMargin;
        scene.frame.end = run.t;
        shown.viewMin = run.commonMin;
        shown.viewMax = run.commonMax;
    } else {
        scene.frame.start = run.segmentStart;
        scene.frame.end = run.segmentEnd;
    }
    scene.viewMin = shown.viewMin;
    scene.viewMax = shown.viewMax;
    // k counts hidden points too, since it is also the curve's offset in the interleaved samples.
    for (std::size_t k = 0; k < run.points.size(); ++k) {
        const ViewPoint& point = run.schema.viewPoints[run.points[k]];
        if (point.shown != 1) continue;
        CurveDrawing curve;
        curve.colour = point.colour;
        curve.stepped = point.block && point.block->stepped == 1;
        curve.scale = CurveScaleOf(point, shown);
        curve.track = TrackOf(run, k);
        scene.curves.push_back(curve);
    }
    return scene;
}

std::vector<LegendEntry> MakeLegend(const TransientRun& run) {
    std::vector<LegendEntry> entries;
    for (std::uint8_t index : run.points) {
        const ViewPoint& point = run.schema.viewPoints[index];
        if (point.shown != 1) continue;
        entries.push_back({point.colour, ViewPointLetter(index), point.scaleMin, point.scaleMax});
    }
    return entries;
}

}  // namespace mivo

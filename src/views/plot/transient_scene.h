// What a transient study shows: the scene of its visible or full ranges, and its legend.
#pragma once

#include "views/plot/transient_picture.h"
#include "views/plot/transient_scales.h"

namespace mivo {

class TransientRun;

enum class SceneRange { Visible, Whole };

// The recorded curves of the shown points in letter order, in `area`: the visible time range and
// `scales`' value range, or the study's full ranges (time from the left margin to t, values from
// commonMin to commonMax).
TransientScene MakeTransientScene(const TransientRun& run, const TransientScales& scales, const Rect& area, bool bold,
                                  SceneRange range = SceneRange::Visible);

// The samples of the recorded point at `position` of the study's recorded points.
SampleTrack TrackOf(const TransientRun& run, std::size_t position);

// The position of view point `index` among the study's recorded points, or -1 when it is not recorded.
int RecordedPosition(const TransientRun& run, int index);

std::vector<LegendEntry> MakeLegend(const TransientRun& run);

}  // namespace mivo

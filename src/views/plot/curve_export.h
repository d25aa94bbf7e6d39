// The text export of one recorded curve: a line per step, the time and the value.
#pragma once

#include "views/plot/curve_trace.h"

#include <ostream>
#include <string>

namespace mivo {

// Lines "time value" from t = 0, each number in the 23-character export form, time j * step.
void WriteCurveText(const SampleTrack& track, std::ostream& out);

// Writes the curve to `path` through a temporary file; false when it could not be written (the
// previous file, if any, is left as it was).
bool SaveCurveText(const SampleTrack& track, const std::string& path);

}  // namespace mivo

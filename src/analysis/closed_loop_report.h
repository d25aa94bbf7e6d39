// The closed-loop verdict of a hodograph: stability, phase and gain margins, possible oscillations, and
// the texts of the report window.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "analysis/hodograph.h"
#include "analysis/oscillations.h"

namespace mivo {

// True when the hodograph never crosses the real axis left of -1 (Im changes sign between two points at
// an interpolated Re < -1; when |dIm| < 0.001 the smaller Re of the two points counts).
bool IsClosedLoopStable(std::span<const CurvePoint> hodograph);

struct ClosedLoopReport {
    bool stable = false;
    std::optional<double> phaseMarginDegrees;  // none without a fall through the unit circle, or unstable
    std::optional<double> gainMarginDecibels;  // none without a -180 degree crossing, or unstable
    std::vector<Oscillation> oscillations;
};

// The verdict from the hodograph and its margins; a crossing magnitude of at least 1 makes the loop
// unstable.
ClosedLoopReport JudgeClosedLoop(const Hodograph& hodograph, std::vector<Oscillation> oscillations);

// The lines of the window "О замкнутой системе".
std::vector<std::string> ClosedLoopReportLines(const ClosedLoopReport& report);

}  // namespace mivo

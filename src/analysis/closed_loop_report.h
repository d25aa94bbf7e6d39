// The closed-loop verdict of a hodograph: stability, phase and gain margins, possible oscillations, and
// the texts of the report window.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "analysis/hodograph.h"
#include "analysis/oscillations.h"

namespace mivo {

// True when the unity negative feedback loop around W(s) exp(-sT) is stable. Without a delay every
// root of the characteristic polynomial D(s) + N(s) lies left of the imaginary axis; with one, the
// Nyquist criterion holds: 1 + W(jw) exp(-jwT) winds around 0 as often as W has poles right of the
// axis (poles on it are passed on their right). Roots on the axis count as unstable.
bool IsClosedLoopStable(const ZeroPoleForm& zpf, Real delay);

struct ClosedLoopReport {
    bool stable = false;
    std::optional<double> phaseMarginDegrees;  // none without a fall through the unit circle, or unstable
    std::optional<double> gainMarginDecibels;  // none without a -180 degree crossing, or unstable
    std::vector<Oscillation> oscillations;
};

// The verdict, and the margins of a stable loop from the hodograph.
ClosedLoopReport JudgeClosedLoop(bool stable, const Hodograph& hodograph, std::vector<Oscillation> oscillations);

// The lines of the window "О замкнутой системе".
std::vector<std::string> ClosedLoopReportLines(const ClosedLoopReport& report);

}  // namespace mivo

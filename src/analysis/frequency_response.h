// The complex frequency response of a zero-pole form with a transport delay.
#pragma once

#include <cmath>
#include <optional>

#include "analysis/zero_pole_form.h"

namespace mivo {

struct AmplitudePhase {
    Real amplitude;  // absolute (signed: carries the sign of the gain) or in decibels
    Real phase;      // radians, accumulated factor by factor (not wrapped)
};

// A root this close to the origin counts as one there: its factor is jw itself, exactly w and pi/2.
inline bool IsOriginRoot(Root root) { return std::fabs(root.real()) < 1e-12L && std::fabs(root.imag()) < 1e-12L; }

// K * prod(jw - z) / prod(jw - p) * exp(-jwT), with the form's phase offset added to the phase.
// In decibel mode a negative gain counts as |K| with a phase lag of pi, since the logarithm needs a
// positive amplitude. Empty when the result is not finite (w = 0 at a pole, a zero gain in decibels).
std::optional<AmplitudePhase> FrequencyResponse(const ZeroPoleForm& zpf, bool decibels, Real omega, Real delay);

}  // namespace mivo

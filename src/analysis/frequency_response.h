// The complex frequency response of a zero-pole form with a transport delay.
#pragma once

#include <optional>

#include "analysis/zero_pole_form.h"

namespace mivo {

struct AmplitudePhase {
    Real amplitude;  // absolute (signed: carries the sign of the gain) or in decibels
    Real phase;      // radians, accumulated factor by factor (not wrapped)
};

// K * prod(jw - z) / prod(jw - p) * exp(-jwT), with the form's phase offset added to the phase.
// In decibel mode a negative gain counts as |K| with a phase lag of pi, since the logarithm needs a
// positive amplitude. Empty when the result is not finite (w = 0 at a pole, a zero gain in decibels).
std::optional<AmplitudePhase> FrequencyResponse(const ZeroPoleForm& zpf, bool decibels, Real omega, Real delay);

}  // namespace mivo

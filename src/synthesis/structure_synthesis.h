// Building a transfer function as a chain of elementary links: the regulator's inversion and the
// collection of the linear elements from a zero-pole form.
#pragma once

#include "analysis/zero_pole_form.h"
#include "synthesis/synthesis_element.h"

namespace mivo {

// Tolerance of a root at the origin, a real root, equal roots and the sign tests of the construction.
inline constexpr Real kSynthesisTolerance = 1e-9L;
// The phase balance beyond which an integrating or differentiating element is still owed.
inline constexpr Real kPhaseBalanceThreshold = 0.3L;

// The zero-pole form of R(s) = 1 / (t s W(s)) from that of W(s).
void InvertForRegulator(ZeroPoleForm& form, Real t);

// Appends to `elements`, in chain order: the delay link (when `delay` > 1e-9), the PID and PI groups,
// the groups of zero pairs, integrators, differentiators, aperiodic, oscillatory and forcing links and
// a final proportional link, so that their product is K * prod(s - z) / prod(s - p) * exp(-s delay).
// Raises 33 for an unstable pole, a zero pair of the wrong sign or an undamped pole pair, 32 for a
// real zero in the right half-plane or an unpaired complex root, and returns false.
bool CollectLinearElements(const ZeroPoleForm& form, Real delay, ElementList& elements);

}  // namespace mivo

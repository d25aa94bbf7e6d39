// The step a block suggests when its own formula yields none.
#pragma once

#include <limits>

namespace mivo {

// Passed over by the automatic step choice, which takes the smallest suggestion.
inline constexpr double kNoStepBound = std::numeric_limits<double>::infinity();

// A suggestion that works out at zero, below zero or NaN (a unit pulse with t1 = t2, a one-shot with a
// pulse time of 0) would stop every run from advancing: such a block sets no bound instead.
inline double StepBound(double suggested) { return suggested > 0.0 ? suggested : kNoStepBound; }

}  // namespace mivo

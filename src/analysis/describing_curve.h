// The describing-function curve -1/N(A) of a nonlinear part over its amplitude range.
#pragma once

#include <vector>

#include "analysis/equivalent_nonlinearity.h"
#include "analysis/hodograph.h"
#include "model/progress.h"

namespace mivo {

class ChainRunner;

// More amplitudes than this are not computed (a range of ratio 1.2^2000 is far beyond any real part).
inline constexpr int kMaxCurveAmplitudes = 2000;

// For A = A_start, 1.2 A_start, ... while A < A_end: z = -1/N(A), analytic for the types 20..28 and
// through `runner` (one period of the chain, `stepDegrees` apart) for an irreducible part; a point is
// kept when it exists and |Re z|, |Im z| < 1000. `progress` is called every 10 amplitudes with the
// percentage done; answering false ends the curve there. Other types have no curve.
std::vector<CurvePoint> ComputeDescribingCurve(const EquivalentNonlinearity& part, ChainRunner* runner,
                                               double stepDegrees, const Progress& progress = {});

}  // namespace mivo

// Membership of a crisp value in a piecewise-linear function, and the normalisation of its points.
#pragma once

#include "fuzzy/fuzzy_model.h"

namespace mivo {

// 0 outside all segments; where segments overlap the last one that contains x decides.
double EvaluateFunction(const Shape& points, double x);
inline double EvaluateFunction(const MembershipFunction& f, double x) { return EvaluateFunction(f.points, x); }

// Orders the points left to right, keeps abscissas at least 1e-4 apart and gives the function zero ends.
void NormalizeFunction(MembershipFunction& f);
// Removes every function without points and normalises the others.
void NormalizeAll(FuzzyModel& model);

}  // namespace mivo

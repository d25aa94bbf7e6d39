// Small real functions of the frequency analyses: decibels, powers of ten, the arc sine.
#pragma once

#include <cmath>

#include "analysis/polynomial.h"

namespace mivo {

// 20 lg x; not finite for x <= 0.
inline Real Decibels(Real x) { return 20.0L * std::log(x) / std::log(10.0L); }

inline Real PowerOfTen(Real x) { return std::pow(10.0L, x); }

// asin y as atan2(y, sqrt(1 - y^2)); not finite for |y| > 1.
inline Real ArcSine(Real y) { return std::atan2(y, std::sqrt(1.0L - y * y)); }

}  // namespace mivo

// The roots of a polynomial by combined Newton and Bairstow iteration with random restarts.
#pragma once

#include <complex>
#include <optional>
#include <vector>

#include "analysis/polynomial.h"

namespace mivo {

// The working arrays hold 1000 coefficients, the highest degree fraction arithmetic makes.
inline constexpr int kMaxRootDegree = kMaxStoredDegree;

using Root = std::complex<Real>;

// One root per degree, filled from the last position downwards in the order found (roots at the
// origin first); a complex pair has exactly equal real parts and opposite imaginary parts. The random
// starts come from the program-wide generator. Empty on a math fault (error code 18): a degree above
// kMaxRootDegree, a zero leading coefficient, a non-finite coefficient or root, or a polynomial that
// the iteration does not solve within its limit of restarts.
std::optional<std::vector<Root>> FindRoots(const Polynomial& p);

}  // namespace mivo

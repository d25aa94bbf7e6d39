// The roots of a polynomial by simultaneous (Aberth) iteration in extended precision.
#pragma once

#include <complex>
#include <optional>
#include <vector>

#include "analysis/polynomial.h"

namespace mivo {

// The working arrays hold 1000 coefficients, the highest degree fraction arithmetic makes.
inline constexpr int kMaxRootDegree = kMaxStoredDegree;

using Root = std::complex<Real>;

// One root per degree, largest moduli first and the roots at the origin last; a complex pair has
// exactly equal real parts and opposite imaginary parts, and a multiple root found as such repeats
// one value. Empty on a math fault (error code 18): a degree above kMaxRootDegree, a zero leading
// coefficient, a non-finite coefficient or root, or a polynomial that the iteration does not solve
// within its bounded number of sweeps.
std::optional<std::vector<Root>> FindRoots(const Polynomial& p);

}  // namespace mivo

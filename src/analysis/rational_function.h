// Rational functions N(s)/D(s), kept normalised after every operation; an empty result is a math fault.
#pragma once

#include <complex>
#include <optional>

#include "analysis/polynomial.h"

namespace mivo {

struct RationalFunction {
    Polynomial numerator;
    Polynomial denominator;
};

// c / 1 with degree-0 polynomials (the constants zero, one and minus one among them).
RationalFunction ConstantFraction(Real c);

// Simplifies x by scaling, a common power of s, effective degrees, the sign of the denominator and
// exact division; no greatest common divisor is sought. Empty for a non-finite coefficient, an
// empty polynomial or a denominator that is zero.
std::optional<RationalFunction> NormaliseFraction(RationalFunction x);

// Each result is new and normalised; empty on a math fault (a zero divisor, overflow, a degree beyond
// kMaxStoredDegree), which callers report as error code 18. A part of one operand that divides a part
// of the other (a numerator and the other's denominator, or the two denominators of a sum) is
// cancelled before the product is formed.
std::optional<RationalFunction> AddFractions(const RationalFunction& x, const RationalFunction& y);
std::optional<RationalFunction> SubtractFractions(const RationalFunction& x, const RationalFunction& y);
std::optional<RationalFunction> MultiplyFractions(const RationalFunction& x, const RationalFunction& y);
std::optional<RationalFunction> DivideFractions(const RationalFunction& x, const RationalFunction& y);

// A constant numerator below 1e-15 in magnitude.
bool IsZeroFraction(const RationalFunction& x);

// N(s)/D(s) at a complex point.
std::complex<Real> EvaluateFraction(const RationalFunction& x, std::complex<Real> s);

}  // namespace mivo

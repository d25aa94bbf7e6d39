// Polynomials in the Laplace variable s with extended-precision coefficients in ascending powers.
#pragma once

#include <complex>
#include <optional>
#include <vector>

namespace mivo {

// The extended precision of all polynomial and rational arithmetic.
using Real = long double;

// The highest degree a polynomial may reach in fraction arithmetic: the root finder's limit, since
// every transfer function ends in its zeros and poles. Without a common divisor a large contour's
// degrees can grow far beyond its order; past this limit the arithmetic refuses at once instead of
// working for minutes towards a fraction nothing could use.
inline constexpr int kMaxStoredDegree = 998;

struct Polynomial {
    std::vector<Real> coefficients;  // coefficient k multiplies s^k; empty only in a malformed value

    int Degree() const { return static_cast<int>(coefficients.size()) - 1; }
};

// A zeroed polynomial of the given degree (at least 0).
Polynomial NewPolynomial(int degree);

// Term by term; the result has degree max(deg a, deg b) and keeps leading zeros.
Polynomial AddPolynomials(const Polynomial& a, const Polynomial& b);
Polynomial SubtractPolynomials(const Polynomial& a, const Polynomial& b);

// The convolution of the coefficients: degree deg a + deg b.
Polynomial MultiplyPolynomials(const Polynomial& a, const Polynomial& b);

struct PolynomialDivision {
    Polynomial quotient;
    Polynomial remainder;  // degree deg divisor - 1 (a zero constant for a constant divisor)
};

// Long division of a by b, where deg a >= deg b and b's leading coefficient is not zero.
PolynomialDivision DividePolynomials(const Polynomial& a, const Polynomial& b);

// a / b when b divides a to within the rounding of the arithmetic, else empty. The quotient is built
// from both ends (long division from the top is stable where b's roots are small, from the constant
// term where they are large) and accepted only when b * quotient gives back every coefficient of a.
std::optional<Polynomial> DivideExactly(const Polynomial& a, const Polynomial& b);

// The value at a complex point (Horner's scheme).
std::complex<Real> EvaluatePolynomial(const Polynomial& p, std::complex<Real> s);

}  // namespace mivo

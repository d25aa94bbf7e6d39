// Rational function arithmetic and the normalisation that follows every operation.
#include "analysis/rational_function.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace mivo {

RationalFunction ConstantFraction(Real c) { return {Polynomial{{c}}, Polynomial{{1.0L}}}; }

namespace {

// The significance threshold of the coefficient of s^k: 1e-8 for the constant, 1e-16 for s, ...
// (underflows to 0 for very high powers, where any non-zero coefficient is significant).
Real Threshold(std::size_t k) { return std::pow(10.0L, -8.0L * static_cast<Real>(k + 1)); }

Real LargestMagnitude(const Polynomial& p) {
    Real largest = 0.0L;
    for (Real c : p.coefficients) largest = std::max(largest, std::fabs(c));
    return largest;
}

// Significance is judged against the polynomial's own largest coefficient. Against the fraction's
// (after scaling, 1) the numerator of a slow plant would vanish: five lags of 100 s put 1e10 on s^5,
// and their constant numerator, scaled to 1e-10, would count as zero.
bool IsSignificant(const Polynomial& p, std::size_t k, Real scale) {
    return std::fabs(p.coefficients[k]) > Threshold(k) * scale;
}

bool IsFinitePolynomial(const Polynomial& p) {
    return !p.coefficients.empty() &&
           std::all_of(p.coefficients.begin(), p.coefficients.end(), [](Real c) { return std::isfinite(c); });
}

bool IsZeroPolynomial(const Polynomial& p) {
    return std::all_of(p.coefficients.begin(), p.coefficients.end(), [](Real c) { return c == 0.0L; });
}

void DivideBoth(RationalFunction& x, Real divisor) {
    for (Real& c : x.numerator.coefficients) c /= divisor;
    for (Real& c : x.denominator.coefficients) c /= divisor;
}

// Brings the largest coefficient to 1 unless it is already between 0.1 and 10 (or negligible).
void ScaleToUnitMagnitude(RationalFunction& x) {
    Real largest = 0.0L;
    for (const Polynomial* p : {&x.numerator, &x.denominator})
        for (Real c : p->coefficients) largest = std::max(largest, std::fabs(c));
    if (largest > 1e-8L && (largest < 0.1L || largest > 10.0L)) DivideBoth(x, largest);
}

// The coefficient of a polynomial with exactly one significant term.
std::optional<Real> SoleSignificantCoefficient(const Polynomial& p) {
    const Real scale = LargestMagnitude(p);
    std::optional<Real> sole;
    for (std::size_t k = 0; k < p.coefficients.size(); ++k) {
        if (!IsSignificant(p, k, scale)) continue;
        if (sole) return std::nullopt;
        sole = p.coefficients[k];
    }
    return sole;
}

// A monomial denominator (or else numerator) is divided out, so it becomes a power of s.
void ScaleBySoleTerm(RationalFunction& x) {
    if (const auto c = SoleSignificantCoefficient(x.denominator)) {
        DivideBoth(x, *c);
    } else if (const auto c = SoleSignificantCoefficient(x.numerator)) {
        DivideBoth(x, *c);
    }
}

// A low coefficient also counts while its corner with the next power lies above 1e-8 rad/s, the
// lowest frequency studied: the constant of a slow plant, 1 beside 1e10 s^5, is not a power of s.
bool IsPresentLowTerm(const Polynomial& p, std::size_t k, Real scale) {
    return IsSignificant(p, k, scale) || std::fabs(p.coefficients[k]) > 1e-8L * std::fabs(p.coefficients[k + 1]);
}

void CancelCommonPowerOfS(RationalFunction& x) {
    const std::size_t limit = static_cast<std::size_t>(std::min(x.numerator.Degree(), x.denominator.Degree()));
    const Real numeratorScale = LargestMagnitude(x.numerator);
    const Real denominatorScale = LargestMagnitude(x.denominator);
    std::size_t power = limit;
    for (std::size_t k = 0; k < limit; ++k) {
        if (IsPresentLowTerm(x.numerator, k, numeratorScale) || IsPresentLowTerm(x.denominator, k, denominatorScale)) {
            power = k;
            break;
        }
    }
    for (Polynomial* p : {&x.numerator, &x.denominator})
        p->coefficients.erase(p->coefficients.begin(), p->coefficients.begin() + static_cast<std::ptrdiff_t>(power));
}

// Drops the insignificant leading terms; the constant term always stays.
void TrimToEffectiveDegree(Polynomial& p) {
    const Real scale = LargestMagnitude(p);
    std::size_t degree = p.coefficients.size() - 1;
    while (degree > 0 && !IsSignificant(p, degree, scale)) --degree;
    p.coefficients.resize(degree + 1);
}

// The quotient a / b when the remainder is negligible.
std::optional<Polynomial> ExactQuotient(const Polynomial& a, const Polynomial& b) {
    PolynomialDivision division = DividePolynomials(a, b);
    for (Real r : division.remainder.coefficients)
        if (!(std::fabs(r) <= 1e-8L)) return std::nullopt;
    return std::move(division.quotient);
}

void CancelExactDivision(RationalFunction& x) {
    if (x.numerator.Degree() >= x.denominator.Degree()) {
        if (auto quotient = ExactQuotient(x.numerator, x.denominator)) {
            x.numerator = std::move(*quotient);
            x.denominator = Polynomial{{1.0L}};
        }
    } else if (auto quotient = ExactQuotient(x.denominator, x.numerator)) {
        x.denominator = std::move(*quotient);
        x.numerator = Polynomial{{1.0L}};
    }
}

bool HasDegreeWithinLimit(int degree) { return degree <= kMaxStoredDegree; }

}  // namespace

std::optional<RationalFunction> NormaliseFraction(RationalFunction x) {
    if (!IsFinitePolynomial(x.numerator) || !IsFinitePolynomial(x.denominator)) return std::nullopt;
    ScaleToUnitMagnitude(x);
    ScaleBySoleTerm(x);
    CancelCommonPowerOfS(x);
    TrimToEffectiveDegree(x.numerator);
    TrimToEffectiveDegree(x.denominator);
    if (IsZeroPolynomial(x.denominator)) return std::nullopt;
    // A numerator is zero only when nothing of it is left: sums clear what cancels (AddFractions).
    if (IsZeroPolynomial(x.numerator)) return ConstantFraction(0.0L);
    CancelExactDivision(x);
    // After the division, which leaves a constant part at 1: 2/(-s-1) is kept as -1/(0.5*s+0.5).
    if (x.denominator.coefficients.back() < 0.0L) DivideBoth(x, -1.0L);
    if (!IsFinitePolynomial(x.numerator) || !IsFinitePolynomial(x.denominator)) return std::nullopt;
    return x;
}

namespace {

// a / b when b, not a constant, divides a. Fractions built from the same links carry the same
// factors; cancelling them where one part divides the other keeps the elimination's degrees near the
// true ones, where products of whole parts would compound.
std::optional<Polynomial> ExactFactorQuotient(const Polynomial& a, const Polynomial& b) {
    if (b.Degree() < 1) return std::nullopt;
    return DivideExactly(a, b);
}

// Cancels a common factor of a numerator and a denominator when one of them divides the other.
void CancelDividingPart(Polynomial& numerator, Polynomial& denominator) {
    if (auto quotient = ExactFactorQuotient(denominator, numerator)) {
        denominator = std::move(*quotient);
        numerator = Polynomial{{1.0L}};
    } else if (auto quotient = ExactFactorQuotient(numerator, denominator)) {
        numerator = std::move(*quotient);
        denominator = Polynomial{{1.0L}};
    }
}

// a +- b term by term, where a coefficient that cancels to within the rounding of its two terms is
// zero: what is left of a true cancellation is noise, not a coefficient.
Polynomial CombineTerms(const Polynomial& a, const Polynomial& b, Real sign) {
    Polynomial sum = NewPolynomial(std::max(a.Degree(), b.Degree()));
    for (std::size_t k = 0; k < sum.coefficients.size(); ++k) {
        const Real x = k < a.coefficients.size() ? a.coefficients[k] : 0.0L;
        const Real y = k < b.coefficients.size() ? sign * b.coefficients[k] : 0.0L;
        const Real value = x + y;
        sum.coefficients[k] = std::fabs(value) <= 1e-12L * (std::fabs(x) + std::fabs(y)) ? 0.0L : value;
    }
    return sum;
}

// xn/xd + sign * yn/yd over a common denominator: the larger denominator when the other divides it,
// else xd*yd.
std::optional<RationalFunction> CombineOverCommonDenominator(const RationalFunction& x, const RationalFunction& y,
                                                             Real sign) {
    if (auto q = ExactFactorQuotient(y.denominator, x.denominator))
        return NormaliseFraction(
            {CombineTerms(MultiplyPolynomials(x.numerator, *q), y.numerator, sign), y.denominator});
    if (auto q = ExactFactorQuotient(x.denominator, y.denominator))
        return NormaliseFraction(
            {CombineTerms(x.numerator, MultiplyPolynomials(y.numerator, *q), sign), x.denominator});
    if (!HasDegreeWithinLimit(
            std::max(x.numerator.Degree() + y.denominator.Degree(), y.numerator.Degree() + x.denominator.Degree())) ||
        !HasDegreeWithinLimit(x.denominator.Degree() + y.denominator.Degree()))
        return std::nullopt;
    return NormaliseFraction({CombineTerms(MultiplyPolynomials(x.numerator, y.denominator),
                                           MultiplyPolynomials(y.numerator, x.denominator), sign),
                              MultiplyPolynomials(x.denominator, y.denominator)});
}

// (a / c) * (b / d), with a factor of a numerator that divides the other denominator (or that the
// other denominator divides) cancelled first.
std::optional<RationalFunction> MultiplyParts(Polynomial a, Polynomial b, Polynomial c, Polynomial d) {
    CancelDividingPart(a, d);
    CancelDividingPart(b, c);
    if (!HasDegreeWithinLimit(a.Degree() + b.Degree()) || !HasDegreeWithinLimit(c.Degree() + d.Degree()))
        return std::nullopt;
    return NormaliseFraction({MultiplyPolynomials(a, b), MultiplyPolynomials(c, d)});
}

}  // namespace

std::optional<RationalFunction> AddFractions(const RationalFunction& x, const RationalFunction& y) {
    return CombineOverCommonDenominator(x, y, 1.0L);
}

std::optional<RationalFunction> SubtractFractions(const RationalFunction& x, const RationalFunction& y) {
    return CombineOverCommonDenominator(x, y, -1.0L);
}

std::optional<RationalFunction> MultiplyFractions(const RationalFunction& x, const RationalFunction& y) {
    return MultiplyParts(x.numerator, y.numerator, x.denominator, y.denominator);
}

std::optional<RationalFunction> DivideFractions(const RationalFunction& x, const RationalFunction& y) {
    // A zero divisor (a zero pivot among them) would otherwise turn 0/0 into a silent zero.
    if (IsZeroPolynomial(y.numerator)) return std::nullopt;
    return MultiplyParts(x.numerator, y.denominator, x.denominator, y.numerator);
}

bool IsZeroFraction(const RationalFunction& x) {
    return x.numerator.Degree() == 0 && std::fabs(x.numerator.coefficients[0]) < 1e-15L;
}

std::complex<Real> EvaluateFraction(const RationalFunction& x, std::complex<Real> s) {
    return EvaluatePolynomial(x.numerator, s) / EvaluatePolynomial(x.denominator, s);
}

}  // namespace mivo

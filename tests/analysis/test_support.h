// Shared checks of the analysis tests: polynomial equality and the values of fractions.
#pragma once

#include <complex>
#include <string>

#include <gtest/gtest.h>

#include "analysis/rational_function.h"

namespace mivo::testing {

// Coefficient by coefficient, the shorter polynomial padded with zeros, within tolerance * the
// largest coefficient of either.
inline ::testing::AssertionResult SamePolynomial(const Polynomial& a, const Polynomial& b, Real tolerance) {
    Real scale = 0.0L;
    for (Real c : a.coefficients) scale = std::max(scale, std::fabs(c));
    for (Real c : b.coefficients) scale = std::max(scale, std::fabs(c));
    const std::size_t n = std::max(a.coefficients.size(), b.coefficients.size());
    for (std::size_t k = 0; k < n; ++k) {
        const Real x = k < a.coefficients.size() ? a.coefficients[k] : 0.0L;
        const Real y = k < b.coefficients.size() ? b.coefficients[k] : 0.0L;
        if (std::fabs(x - y) > tolerance * scale)
            return ::testing::AssertionFailure()
                   << "coefficient " << k << ": " << static_cast<double>(x) << " vs " << static_cast<double>(y);
    }
    return ::testing::AssertionSuccess();
}

// N/D equals n/d as a function: N*d and D*n are the same polynomial.
inline ::testing::AssertionResult SameFraction(const RationalFunction& x, const RationalFunction& y, Real tolerance) {
    return SamePolynomial(MultiplyPolynomials(x.numerator, y.denominator),
                          MultiplyPolynomials(x.denominator, y.numerator), tolerance);
}

// The stored polynomials exactly as given.
inline ::testing::AssertionResult StoredAs(const RationalFunction& x, std::vector<Real> numerator,
                                           std::vector<Real> denominator) {
    if (x.numerator.coefficients == numerator && x.denominator.coefficients == denominator)
        return ::testing::AssertionSuccess();
    auto text = [](const Polynomial& p) {
        std::string s;
        for (Real c : p.coefficients) s += std::to_string(static_cast<double>(c)) + " ";
        return s;
    };
    return ::testing::AssertionFailure() << "stored " << text(x.numerator) << "/ " << text(x.denominator);
}

}  // namespace mivo::testing

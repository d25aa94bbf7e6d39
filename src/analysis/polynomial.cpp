// Polynomial arithmetic: sums, differences, products, long division and evaluation.
#include "analysis/polynomial.h"

#include <algorithm>
#include <cstddef>

namespace mivo {

Polynomial NewPolynomial(int degree) {
    return Polynomial{std::vector<Real>(static_cast<std::size_t>(std::max(degree, 0)) + 1, 0.0L)};
}

namespace {

template <class Combine>
Polynomial Termwise(const Polynomial& a, const Polynomial& b, Combine combine) {
    Polynomial sum = NewPolynomial(std::max(a.Degree(), b.Degree()));
    for (std::size_t k = 0; k < sum.coefficients.size(); ++k) {
        const Real x = k < a.coefficients.size() ? a.coefficients[k] : 0.0L;
        const Real y = k < b.coefficients.size() ? b.coefficients[k] : 0.0L;
        sum.coefficients[k] = combine(x, y);
    }
    return sum;
}

}  // namespace

Polynomial AddPolynomials(const Polynomial& a, const Polynomial& b) {
    return Termwise(a, b, [](Real x, Real y) { return x + y; });
}

Polynomial SubtractPolynomials(const Polynomial& a, const Polynomial& b) {
    return Termwise(a, b, [](Real x, Real y) { return x - y; });
}

Polynomial MultiplyPolynomials(const Polynomial& a, const Polynomial& b) {
    if (a.coefficients.empty() || b.coefficients.empty()) return NewPolynomial(0);
    Polynomial product = NewPolynomial(a.Degree() + b.Degree());
    for (std::size_t i = 0; i < a.coefficients.size(); ++i)
        for (std::size_t j = 0; j < b.coefficients.size(); ++j)
            product.coefficients[i + j] += a.coefficients[i] * b.coefficients[j];
    return product;
}

PolynomialDivision DividePolynomials(const Polynomial& a, const Polynomial& b) {
    const int n = a.Degree();
    const int m = b.Degree();
    std::vector<Real> rest = a.coefficients;
    Polynomial quotient = NewPolynomial(n - m);
    const Real lead = b.coefficients[static_cast<std::size_t>(m)];
    for (int k = n - m; k >= 0; --k) {
        const Real factor = rest[static_cast<std::size_t>(k + m)] / lead;
        quotient.coefficients[static_cast<std::size_t>(k)] = factor;
        for (int j = 0; j <= m; ++j)
            rest[static_cast<std::size_t>(k + j)] -= factor * b.coefficients[static_cast<std::size_t>(j)];
    }
    Polynomial remainder = NewPolynomial(m - 1);
    for (int k = 0; k < m; ++k) remainder.coefficients[static_cast<std::size_t>(k)] = rest[static_cast<std::size_t>(k)];
    return {std::move(quotient), std::move(remainder)};
}

std::complex<Real> EvaluatePolynomial(const Polynomial& p, std::complex<Real> s) {
    std::complex<Real> value = 0.0L;
    for (auto c = p.coefficients.rbegin(); c != p.coefficients.rend(); ++c) value = value * s + *c;
    return value;
}

}  // namespace mivo

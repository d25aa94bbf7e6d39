// Polynomial arithmetic: sums, differences, products, long division and evaluation.
#include "analysis/polynomial.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

namespace mivo {

// A negative degree is raised to 0, so the result holds at least one coefficient.
// DividePolynomials relies on this when a constant divisor asks for a remainder of degree -1.
Polynomial NewPolynomial(int degree) {
    return Polynomial{std::vector<Real>(static_cast<std::size_t>(std::max(degree, 0)) + 1, 0.0L)};
}

namespace {

template <class Combine>
Polynomial Termwise(const Polynomial& a, const Polynomial& b, Combine combine) {
    Polynomial sum = NewPolynomial(std::max(a.Degree(), b.Degree()));
    for (std::size_t k = 0; k < sum.coefficients.size(); ++k) {
        // Past the end of the shorter operand the coefficient counts as zero, so the operands may
        // differ in length or be empty.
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
    // An empty operand has degree -1; the product is then the zero constant, whatever the length
    // of the other operand.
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
    // Each pass removes the highest remaining power, so k must run downwards. For (s^2 + 3s + 2) /
    // (s + 1), rest starts as {2, 3, 1}; factor 1 leaves {2, 2, 0}, factor 2 leaves {0, 0, 0}, and
    // the quotient is {2, 1}.
    for (int k = n - m; k >= 0; --k) {
        const Real factor = rest[static_cast<std::size_t>(k + m)] / lead;
        quotient.coefficients[static_cast<std::size_t>(k)] = factor;
        for (int j = 0; j <= m; ++j)
            rest[static_cast<std::size_t>(k + j)] -= factor * b.coefficients[static_cast<std::size_t>(j)];
    }
    Polynomial remainder = NewPolynomial(m - 1);
    // Only the powers below m belong to the remainder; higher entries hold at most rounding
    // residue of the cancelled terms.
    for (int k = 0; k < m; ++k) remainder.coefficients[static_cast<std::size_t>(k)] = rest[static_cast<std::size_t>(k)];
    return {std::move(quotient), std::move(remainder)};
}

namespace {

// The quotient's coefficients solved upwards from the constant term: q_k b_0 = a_k - sum b_j q_(k-j).
std::vector<Real> QuotientFromBottom(const Polynomial& a, const Polynomial& b) {
    // Unsigned arithmetic: DivideExactly has already made sure that a is at least as long as b,
    // and that b's constant term is not zero.
    const std::size_t length = a.coefficients.size() - b.coefficients.size() + 1;
    std::vector<Real> q(length, 0.0L);
    for (std::size_t k = 0; k < length; ++k) {
        Real rest = a.coefficients[k];
        // The upper limit keeps both k - j and the index into b in range. With a = {2, 3, 1} and b
        // = {1, 1}, q_0 = 2 and q_1 = 3 - 1 * 2 = 1.
        for (std::size_t j = 1; j <= std::min(k, b.coefficients.size() - 1); ++j) rest -= b.coefficients[j] * q[k - j];
        q[k] = rest / b.coefficients[0];
    }
    return q;
}

// Whether b * q reproduces a, each coefficient to a relative 1e-11 of the terms that make it up.
bool Reproduces(const Polynomial& a, const Polynomial& b, const std::vector<Real>& q) {
    for (std::size_t k = 0; k < a.coefficients.size(); ++k) {
        Real sum = 0.0L;
        Real size = std::fabs(a.coefficients[k]);
        for (std::size_t j = 0; j < b.coefficients.size(); ++j) {
            // j > k is tested first, since k - j would wrap around otherwise.
            if (j > k || k - j >= q.size()) continue;
            const Real term = b.coefficients[j] * q[k - j];
            sum += term;
            size += std::fabs(term);
        }
        // Written as a negated <= so that a NaN fails; a coefficient whose terms are all zero
        // passes as 0 <= 0.
        if (!(std::fabs(a.coefficients[k] - sum) <= 1e-11L * size)) return false;
    }
    return true;
}

}  // namespace

std::optional<Polynomial> DivideExactly(const Polynomial& a, const Polynomial& b) {
    // The emptiness test must precede back().
    if (b.coefficients.empty() || a.Degree() < b.Degree() || b.coefficients.back() == 0.0L) return std::nullopt;
    std::vector<Real> top = DividePolynomials(a, b).quotient.coefficients;
    if (Reproduces(a, b, top)) return Polynomial{std::move(top)};
    if (b.coefficients[0] == 0.0L) return std::nullopt;
    std::vector<Real> bottom = QuotientFromBottom(a, b);
    // Each end is right as far as its division is stable: the top for small roots, the bottom for
    // large ones; with roots on both sides the two agree best where they hand over.
    std::size_t split = 0;
    Real closest = std::numeric_limits<Real>::infinity();
    for (std::size_t k = 0; k < top.size(); ++k) {
        // The tiny addend makes the gap 0 instead of 0/0 where both quotients hold a zero.
        const Real gap = std::fabs(top[k] - bottom[k]) / (std::fabs(top[k]) + std::fabs(bottom[k]) + 1e-300L);
        if (gap < closest) closest = gap, split = k;
    }
    // Coefficients below split come from the bottom division, those from split upwards stay from
    // the top one. The mixture must pass the same check again.
    std::copy(bottom.begin(), bottom.begin() + static_cast<std::ptrdiff_t>(split), top.begin());
    if (Reproduces(a, b, top)) return Polynomial{std::move(top)};
    return std::nullopt;
}

std::complex<Real> EvaluatePolynomial(const Polynomial& p, std::complex<Real> s) {
    std::complex<Real> value = 0.0L;
    // From the highest power down: {2, 3, 1} at s = 2 gives 1, 5, 12. An empty polynomial
    // evaluates to 0.
    for (auto c = p.coefficients.rbegin(); c != p.coefficients.rend(); ++c) value = value * s + *c;
    return value;
}

}  // namespace mivo

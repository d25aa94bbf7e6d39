// FindRoots: simultaneous Aberth iterations on the whole polynomial, then multiple roots gathered and
// conjugate pairs made exact.
#include "analysis/root_finder.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <numbers>

namespace mivo {

namespace {

constexpr Real kEpsilon = std::numeric_limits<Real>::epsilon();
constexpr int kMaxSweeps = 600;              // bounds the work; convergence from the starts takes far fewer
constexpr Real kClusterReach = 0.1L;         // roots this close (relative) are tried as one multiple root
constexpr Real kMultipleTolerance = 1e-12L;  // relative size of the derivatives that makes a root multiple

// The value of p at z and the rounding error bound of Horner's scheme there.
struct Evaluation {
    Root value;
    Root derivative;
    Real errorBound;
};

Evaluation Evaluate(const std::vector<Real>& a, Root z) {
    const std::size_t n = a.size() - 1;
    const Real modulus = std::abs(z);
    Root value = a[n];
    Root derivative = 0.0L;
    Real bound = std::fabs(a[n]);
    for (std::size_t k = n; k-- > 0;) {
        derivative = derivative * z + value;
        value = value * z + a[k];
        bound = bound * modulus + std::fabs(a[k]);
    }
    return {value, derivative, 4.0L * static_cast<Real>(n + 1) * kEpsilon * bound};
}

// The coefficients of the k-th derivative.
std::vector<Real> Derivative(const std::vector<Real>& a, std::size_t k) {
    std::vector<Real> d(a.begin() + static_cast<std::ptrdiff_t>(k), a.end());
    for (std::size_t j = 0; j < d.size(); ++j)
        for (std::size_t f = 1; f <= k; ++f) d[j] *= static_cast<Real>(j + f);
    return d;
}

// Starting points on circles whose radii come from the upper convex hull of (k, log |a_k|): each
// edge of the hull holds as many roots as it spans, near the modulus its slope gives.
std::vector<Root> Starts(const std::vector<Real>& a) {
    const std::size_t n = a.size() - 1;
    std::vector<std::size_t> hull;
    auto height = [&](std::size_t k) { return std::log(std::fabs(a[k])); };
    for (std::size_t k = 0; k <= n; ++k) {
        if (a[k] == 0.0L) continue;
        while (hull.size() >= 2) {
            const std::size_t i = hull[hull.size() - 2], j = hull.back();
            const Real cross =
                (height(j) - height(i)) * static_cast<Real>(k - i) - (height(k) - height(i)) * static_cast<Real>(j - i);
            if (cross > 0.0L) break;
            hull.pop_back();
        }
        hull.push_back(k);
    }
    std::vector<Root> starts;
    constexpr Real kTwoPi = 2.0L * std::numbers::pi_v<Real>;
    for (std::size_t e = 0; e + 1 < hull.size(); ++e) {
        const std::size_t span = hull[e + 1] - hull[e];
        const Real radius = std::exp((height(hull[e]) - height(hull[e + 1])) / static_cast<Real>(span));
        for (std::size_t j = 0; j < span; ++j) {
            // An offset off the real axis keeps the starts from being symmetric, which would stall them.
            const Real angle = kTwoPi * static_cast<Real>(j) / static_cast<Real>(span) + kTwoPi * 0.1L * e + 0.4L;
            starts.push_back(std::polar(radius, angle));
        }
    }
    return starts;
}

// Aberth's method: every root moves by its Newton correction pushed away from the other roots.
bool Iterate(const std::vector<Real>& a, std::vector<Root>& z) {
    const std::size_t n = z.size();
    std::vector<bool> done(n, false);
    std::size_t remaining = n;
    for (int sweep = 0; sweep < kMaxSweeps && remaining > 0; ++sweep) {
        for (std::size_t i = 0; i < n; ++i) {
            if (done[i]) continue;
            const Evaluation e = Evaluate(a, z[i]);
            if (std::abs(e.value) <= e.errorBound) {
                done[i] = true;
                --remaining;
                continue;
            }
            const Root ratio = e.value / e.derivative;
            Root repulsion = 0.0L;
            for (std::size_t j = 0; j < n; ++j)
                if (j != i) repulsion += 1.0L / (z[i] - z[j]);
            const Root step = ratio / (1.0L - ratio * repulsion);
            if (!std::isfinite(step.real()) || !std::isfinite(step.imag())) return false;
            z[i] -= step;
        }
    }
    return remaining == 0;
}

// Roots of an m-fold root come back spread on a small circle; when the polynomial and its first m-1
// derivatives vanish at the cluster's centre (polished as the simple root of the (m-1)-th
// derivative), the cluster becomes m equal roots.
void GatherMultipleRoots(const std::vector<Real>& a, std::vector<Root>& z) {
    const std::size_t n = z.size();
    std::vector<std::size_t> group(n);
    for (std::size_t i = 0; i < n; ++i) group[i] = i;
    auto find = [&](std::size_t i) {
        while (group[i] != i) i = group[i] = group[group[i]];
        return i;
    };
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j)
            if (std::abs(z[i] - z[j]) <= kClusterReach * std::max(std::abs(z[i]), std::abs(z[j])))
                group[find(i)] = find(j);
    for (std::size_t root = 0; root < n; ++root) {
        if (find(root) != root) continue;
        std::vector<std::size_t> members;
        Root centre = 0.0L;
        for (std::size_t i = 0; i < n; ++i)
            if (find(i) == root) members.push_back(i), centre += z[i];
        const std::size_t m = members.size();
        if (m < 2) continue;
        centre /= static_cast<Real>(m);
        const std::vector<Real> highest = Derivative(a, m - 1);
        for (int step = 0; step < 50; ++step) {
            const Evaluation e = Evaluate(highest, centre);
            if (std::abs(e.value) <= e.errorBound || e.derivative == 0.0L) break;
            centre -= e.value / e.derivative;
        }
        bool multiple = std::isfinite(centre.real()) && std::isfinite(centre.imag());
        for (std::size_t k = 0; multiple && k + 1 < m; ++k) {
            const Evaluation e = Evaluate(Derivative(a, k), centre);
            multiple = std::abs(e.value) <= kMultipleTolerance * e.errorBound / kEpsilon;
        }
        if (!multiple) continue;
        for (const std::size_t i : members) z[i] = centre;
    }
}

// A real polynomial's roots are real or conjugate pairs: each root is matched with the nearest
// conjugate of another and the pair made exact, or, when it is nearer its own conjugate, made real.
void MakeConjugatePairs(std::vector<Root>& z) {
    const std::size_t n = z.size();
    std::vector<bool> settled(n, false);
    for (std::size_t i = 0; i < n; ++i) {
        if (settled[i]) continue;
        settled[i] = true;
        std::size_t partner = n;
        for (std::size_t j = 0; j < n; ++j)
            if (!settled[j] &&
                (partner == n || std::abs(z[j] - std::conj(z[i])) < std::abs(z[partner] - std::conj(z[i]))))
                partner = j;
        const Real selfDistance = 2.0L * std::fabs(z[i].imag());
        if (partner == n || selfDistance <= std::abs(z[partner] - std::conj(z[i]))) {
            z[i] = z[i].real();
            continue;
        }
        settled[partner] = true;
        Real re = 0.5L * (z[i].real() + z[partner].real());
        const Real im = 0.5L * (std::fabs(z[i].imag()) + std::fabs(z[partner].imag()));
        // A real part within the rounding of the modulus is zero: an undamped pair stays on the axis.
        if (std::fabs(re) <= 16.0L * kEpsilon * im) re = 0.0L;
        z[i] = {re, -im};
        z[partner] = {re, im};
    }
}

}  // namespace

std::optional<std::vector<Root>> FindRoots(const Polynomial& p) {
    const int degree = p.Degree();
    if (degree < 0 || degree > kMaxRootDegree) return std::nullopt;
    const Real lead = p.coefficients.back();
    if (!std::isfinite(lead)) return std::nullopt;
    const std::size_t n = static_cast<std::size_t>(degree);
    std::vector<Root> roots(n);
    if (degree == 0) return roots;  // a constant, zero among them, has no roots
    if (lead == 0.0L) return std::nullopt;
    if (!std::all_of(p.coefficients.begin(), p.coefficients.end(), [](Real c) { return std::isfinite(c); }))
        return std::nullopt;
    std::size_t zeros = 0;
    while (p.coefficients[zeros] == 0.0L) ++zeros;
    std::vector<Real> a(p.coefficients.begin() + static_cast<std::ptrdiff_t>(zeros), p.coefficients.end());
    for (Real& c : a) c /= lead;
    std::vector<Root> found;
    if (a.size() > 1) {
        found = Starts(a);
        if (!Iterate(a, found)) return std::nullopt;
        GatherMultipleRoots(a, found);
        MakeConjugatePairs(found);
    }
    // Largest moduli first and the roots at the origin last; a pair stays together, its negative
    // imaginary part first.
    std::stable_sort(found.begin(), found.end(), [](const Root& x, const Root& y) {
        const Real mx = std::abs(Root(x.real(), std::fabs(x.imag())));
        const Real my = std::abs(Root(y.real(), std::fabs(y.imag())));
        if (mx != my) return mx > my;
        if (x.real() != y.real()) return x.real() < y.real();
        return x.imag() < y.imag();
    });
    std::copy(found.begin(), found.end(), roots.begin());
    for (const Root& r : roots)
        if (!std::isfinite(r.real()) || !std::isfinite(r.imag())) return std::nullopt;
    return roots;
}

}  // namespace mivo

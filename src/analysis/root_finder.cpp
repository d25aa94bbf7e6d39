// FindRoots: Newton steps for a real root and Bairstow steps for a quadratic factor, run side by side
// on a monic working polynomial that is deflated by every factor found.
#include "analysis/root_finder.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

#include "model/random.h"

namespace mivo {

namespace {

constexpr Real kAcceptance = 1e-12L;     // relative residual that accepts a root or a factor
constexpr int kIterationsPerStart = 700;  // before a new random quadratic factor is drawn
constexpr int kMaxRestarts = 500;         // for all factors together; then the polynomial is unsolvable

// The quadratic factor s^2 + p*s + q.
struct Quadratic {
    Real p;
    Real q;
};

// The range [low, high] from which the modulus of a random start factor is drawn.
struct ModulusRange {
    Real low;
    Real high;
};

// The k-th root of a magnitude; negligible magnitudes give -1 so that they never win a maximum.
Real KthRoot(Real magnitude, std::size_t k) {
    return magnitude < 1e-33L ? -1.0L : std::pow(magnitude, 1.0L / static_cast<Real>(k));
}

class RootSearch {
public:
    RootSearch(const Polynomial& p, std::vector<Root>& roots) : roots_(roots), next_(roots.size()) {
        const std::size_t n = roots.size();
        const Real lead = p.coefficients[n];
        // The reversed monic polynomial: its roots are the reciprocals of the wanted ones.
        working_.resize(n + 1);
        for (std::size_t k = 0; k <= n; ++k) working_[k] = p.coefficients[n - k] / lead;
    }

    bool Run() {
        if (!std::all_of(working_.begin(), working_.end(), [](Real c) { return std::isfinite(c); })) return false;
        while (working_.size() > 1 && std::fabs(working_.back()) < kAcceptance) {
            working_.pop_back();
            roots_[--next_] = 0.0L;
        }
        while (working_.size() > 1)
            if (!FindFactor()) return false;
        return true;
    }

private:
    std::size_t Degree() const { return working_.size() - 1; }
    Real W(std::size_t k) const { return working_[k]; }

    // Fujiwara-type bounds from both ends of the working polynomial: high from its constant term,
    // low as the reciprocal of the bound from its leading term.
    ModulusRange EstimateModuli() const {
        const std::size_t n = Degree();
        const Real nReal = static_cast<Real>(n);
        Real high = -1.0L;
        for (std::size_t k = 1; k <= n; ++k) high = std::max(high, KthRoot(nReal * std::fabs(W(k) / W(0)), k));
        const Real lead = std::fabs(W(n)) < 1e-4L ? 1e-4L : W(n);
        Real inverseLow = -1.0L;
        for (std::size_t k = 1; k <= n; ++k)
            inverseLow = std::max(inverseLow, KthRoot(nReal * std::fabs(W(k - 1) / lead), n + 1 - k));
        return {1.0L / inverseLow, high};
    }

    static Quadratic RandomFactor(ModulusRange range) {
        const Real r = range.low + static_cast<Real>(RandomReal()) * (range.high - range.low);
        const Real phi = std::numbers::pi_v<Real> * static_cast<Real>(RandomReal());
        return {-2.0L * r * std::cos(phi), r * r};
    }

    // Works on the orientation whose roots look larger, so the small ones are found and deflated first.
    void ChooseOrientation(Quadratic& start) {
        const std::size_t n = Degree();
        if (std::fabs(W(n - 1) / W(n)) - std::fabs(W(1) / W(0)) > 0.0L) return;
        std::reverse(working_.begin(), working_.end());
        reversed_ = !reversed_;
        start = start.q != 0.0L ? Quadratic{start.p / start.q, 1.0L / start.q} : Quadratic{0.0L, start.q};
    }

    bool FindFactor() {
        const ModulusRange range = EstimateModuli();
        Quadratic factor = RandomFactor(range);
        if (Degree() == 1) {
            const bool stored = StoreReal(-W(0) / W(1));
            working_ = {W(1)};
            return stored;
        }
        if (Degree() == 2) {
            const bool stored = StoreQuadratic({W(1) / W(2), W(0) / W(2)});
            working_ = {W(2)};
            return stored;
        }
        ChooseOrientation(factor);
        Real x = 0.0L;
        for (;;) {  // ends: every pass takes one of the limited restarts
            for (int iteration = 0; iteration < kIterationsPerStart; ++iteration) {
                if (NewtonStep(x)) {
                    if (!StoreReal(x)) return false;
                    DeflateLinear(x);
                    return true;
                }
                if (BairstowStep(factor)) {
                    if (!StoreQuadratic(factor)) return false;
                    DeflateQuadratic(factor);
                    return true;
                }
            }
            if (restartsLeft_ == 0) return false;
            --restartsLeft_;
            factor = RandomFactor(range);
        }
    }

    // True when x is a root; otherwise moves x by one Newton step.
    bool NewtonStep(Real& x) const {
        Real value = working_.back();
        Real derivative = 0.0L;
        for (std::size_t k = Degree(); k-- > 0;) {
            derivative = derivative * x + value;
            value = value * x + W(k);
        }
        if (std::fabs(value / W(0)) <= kAcceptance) return true;
        x = derivative != 0.0L ? x - value / derivative : x + 1.0L;
        return false;
    }

    // True when the factor divides the working polynomial; otherwise one Bairstow correction of it.
    bool BairstowStep(Quadratic& f) const {
        // b_k = w_k - p b_(k+1) - q b_(k+2) and c_k = b_k - p c_(k+1) - q c_(k+2), from the top down.
        const std::size_t n = Degree();
        Real b1 = 0.0L, b2 = 0.0L;  // b_k and b_(k+1) as k falls to 1
        Real c1 = 0.0L, c2 = 0.0L, c3 = 0.0L;
        for (std::size_t k = n + 1; k-- > 1;) {
            const Real b = W(k) - f.p * b1 - f.q * b2;
            b2 = b1, b1 = b;
            const Real c = b - f.p * c1 - f.q * c2;
            c3 = c2, c2 = c1, c1 = c;
        }
        const Real linear = b1;
        const Real constant = W(0) - f.q * b2;
        const Real linearScale = W(1) != 0.0L ? W(1) : W(0);
        if (std::fabs(linear / linearScale) <= kAcceptance && std::fabs(constant / W(0)) <= kAcceptance) return true;
        const Real b0 = W(0) - f.p * b1 - f.q * b2;
        const Real det = c2 * c2 - c1 * c3;
        if (std::fabs(det) < kAcceptance) {
            f.p -= 2.0L;
            f.q = (f.q + 1.0L) * f.q;
            return false;
        }
        f.p += (b1 * c2 - b0 * c3) / det;
        f.q += (b0 * c2 - b1 * c1) / det;
        return false;
    }

    void DeflateLinear(Real x) {
        const std::size_t n = Degree();
        std::vector<Real> quotient(n);
        Real carry = W(n);
        for (std::size_t k = n; k-- > 0;) {
            quotient[k] = carry;
            carry = W(k) + x * carry;
        }
        working_ = std::move(quotient);
    }

    void DeflateQuadratic(Quadratic f) {
        const std::size_t n = Degree();
        std::vector<Real> quotient(n - 1);
        Real b1 = 0.0L, b2 = 0.0L;
        for (std::size_t k = n + 1; k-- > 2;) {
            const Real b = W(k) - f.p * b1 - f.q * b2;
            b2 = b1, b1 = b;
            quotient[k - 2] = b;
        }
        working_ = std::move(quotient);
    }

    bool Store(Root root) {
        if (!std::isfinite(root.real()) || !std::isfinite(root.imag())) return false;
        roots_[--next_] = root;
        return true;
    }

    bool StoreReal(Real x) { return Store(reversed_ ? 1.0L / x : x); }

    // The roots of s^2 + 2h*s + Q, the orientation undone; real roots are computed without cancellation.
    bool StoreQuadratic(Quadratic f) {
        const Real product = reversed_ ? 1.0L / f.q : f.q;
        const Real h = reversed_ ? f.p / (2.0L * f.q) : f.p / 2.0L;
        const Real discriminant = h * h - product;
        if (discriminant >= 0.0L) {
            const Real d = std::sqrt(discriminant);
            const Real first = h == 0.0L ? -d : -std::copysign(std::fabs(h) + d, h);
            const Real second = first != 0.0L ? product / first : 0.0L;
            return Store(first) && Store(second);
        }
        const Real d = std::sqrt(-discriminant);
        return Store({-h, d}) && Store({-h, -d});
    }

    std::vector<Real> working_;  // working_[k] multiplies s^k
    bool reversed_ = true;
    std::vector<Root>& roots_;
    std::size_t next_;  // the next free output position is next_ - 1
    int restartsLeft_ = kMaxRestarts;
};

}  // namespace

std::optional<std::vector<Root>> FindRoots(const Polynomial& p) {
    const int degree = p.Degree();
    if (degree < 0 || degree > kMaxRootDegree) return std::nullopt;
    const Real lead = p.coefficients.back();
    if (!std::isfinite(lead)) return std::nullopt;
    std::vector<Root> roots(static_cast<std::size_t>(degree));
    if (degree == 0) return roots;  // a constant, zero among them, has no roots
    if (lead == 0.0L) return std::nullopt;
    if (!RootSearch(p, roots).Run()) return std::nullopt;
    return roots;
}

}  // namespace mivo

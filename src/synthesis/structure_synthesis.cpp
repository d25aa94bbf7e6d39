// The linear elements of a synthesised chain, taken from the roots in a fixed order of kinds.
#include "synthesis/structure_synthesis.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <utility>

#include "model/error_state.h"

namespace mivo {
namespace {

constexpr Real kQuarterTurn = std::numbers::pi_v<Real> / 2;
constexpr std::uint8_t kErrorCannotSynthesise = 32;
constexpr std::uint8_t kErrorUnstable = 33;

bool AtOrigin(const Root& r) {
    return std::abs(r.real()) < kSynthesisTolerance && std::abs(r.imag()) < kSynthesisTolerance;
}
bool IsReal(const Root& r) { return std::abs(r.imag()) < kSynthesisTolerance; }
bool SameRoot(const Root& a, const Root& b) {
    return std::abs(a.real() - b.real()) < kSynthesisTolerance && std::abs(a.imag() - b.imag()) < kSynthesisTolerance;
}

// A conjugate pair, or two real roots: together they make a real quadratic factor.
bool FormRealQuadratic(const Root& u, const Root& w) {
    return std::abs(u.imag() + w.imag()) < kSynthesisTolerance &&
           std::abs(u.real() * w.imag() + u.imag() * w.real()) < kSynthesisTolerance;
}

// The first such pair, scanning u from the first root and w after it.
std::optional<std::pair<std::size_t, std::size_t>> FindQuadraticPair(const std::vector<Root>& roots) {
    for (std::size_t u = 0; u < roots.size(); ++u)
        for (std::size_t w = u + 1; w < roots.size(); ++w)
            if (FormRealQuadratic(roots[u], roots[w])) return std::pair{u, w};
    return std::nullopt;
}

// The product u w and the sum u + w of a pair forming a real quadratic.
Real PairProduct(const Root& u, const Root& w) { return u.real() * w.real() - u.imag() * w.imag(); }
Real PairSum(const Root& u, const Root& w) { return u.real() + w.real(); }

double D(Real x) { return static_cast<double>(x); }

class ChainBuilder {
public:
    ChainBuilder(const ZeroPoleForm& form, ElementList& elements)
        : zeros_(form.zeros), poles_(form.poles), k_(form.gain), v_(form.phaseOffset), elements_(elements) {}

    bool Build(Real delay) {
        if (delay > kSynthesisTolerance) AddTakingGain(kDelayLinkCode, {D(delay)}, 1);
        CancelCommonRoots();
        RemoveRootsAtOrigin();
        AddPidFromRealZeros();
        AddPi();
        if (!AddZeroPairs()) return false;
        while (v_ < -kPhaseBalanceThreshold) {
            AddTakingGain(kIntegratorCode, {}, 0);
            v_ += kQuarterTurn;
        }
        while (v_ > kPhaseBalanceThreshold) {
            AddTakingGain(kDifferentiatorCode, {}, 0);
            v_ -= kQuarterTurn;
        }
        if (!AddRealPoles() || !AddPolePairs() || !AddRealZeros()) return false;
        if (std::abs(k_ - 1) > kSynthesisTolerance) AddTakingGain(kProportionalCode, {}, 0);
        if (!zeros_.empty() || !poles_.empty()) return Refuse(kErrorCannotSynthesise);
        // The fraction's extended range holds gains that a block's double parameters cannot.
        for (const SynthesisElement& element : elements_)
            for (const double param : element.params)
                if (!std::isfinite(param)) return Refuse(kErrorMathFault);
        return true;
    }

private:
    bool Refuse(std::uint8_t code) {
        RaiseError(code);
        return false;
    }

    void Add(TypeCode type, std::array<double, 4> params) { elements_.push_back({type, params, {}}); }

    // The element takes the running gain k as its parameter `gainIndex`; the gain is then spent.
    void AddTakingGain(TypeCode type, std::array<double, 4> params, std::size_t gainIndex) {
        params[gainIndex] = D(k_);
        Add(type, params);
        k_ = 1;
    }

    static void Erase(std::vector<Root>& roots, std::size_t i) {
        roots.erase(roots.begin() + static_cast<std::ptrdiff_t>(i));
    }

    // A zero cancels at most one pole; both are scanned from the last.
    void CancelCommonRoots() {
        for (std::size_t z = zeros_.size(); z-- > 0;)
            for (std::size_t p = poles_.size(); p-- > 0;)
                if (SameRoot(zeros_[z], poles_[p])) {
                    Erase(zeros_, z);
                    Erase(poles_, p);
                    break;
                }
    }

    void RemoveRootsAtOrigin() {
        for (std::size_t p = poles_.size(); p-- > 0;)
            if (AtOrigin(poles_[p])) {
                Erase(poles_, p);
                v_ -= kQuarterTurn;
            }
        for (std::size_t z = zeros_.size(); z-- > 0;)
            if (AtOrigin(zeros_[z])) {
                Erase(zeros_, z);
                v_ += kQuarterTurn;
            }
    }

    // An owed integration and two real zeros: Kp + Ki/s + Kd s = k (s - z1)(s - z2) / s.
    void AddPidFromRealZeros() {
        if (v_ >= -kPhaseBalanceThreshold) return;
        std::vector<std::size_t> real;
        for (std::size_t z = zeros_.size(); z-- > 0 && real.size() < 2;)
            if (IsReal(zeros_[z])) real.push_back(z);
        if (real.size() < 2) return;
        const Real z1 = zeros_[real[0]].real();
        const Real z2 = zeros_[real[1]].real();
        Erase(zeros_, real[0]);  // real[0] > real[1]: erasing it keeps real[1] in place
        Erase(zeros_, real[1]);
        v_ += kQuarterTurn;
        Add(kPidGroupCode, {D(-k_ * (z1 + z2)), D(k_ * z1 * z2), D(k_), 0});
        k_ = 1;
    }

    // An owed integration and one real zero: Kp + Ki/s = k (s - z) / s.
    void AddPi() {
        if (v_ >= -kPhaseBalanceThreshold) return;
        for (std::size_t z = 0; z < zeros_.size(); ++z) {
            if (!IsReal(zeros_[z])) continue;
            const Real zero = zeros_[z].real();
            Erase(zeros_, z);
            v_ += kQuarterTurn;
            Add(kPiGroupCode, {D(k_), D(-zero * k_), 0, 0});
            k_ = 1;
            return;
        }
    }

    // k (s - u)(s - w) = k s^2 + k c s + m: with an owed integration as a PID group, else as P + D + DD.
    bool AddZeroPairs() {
        while (const auto pair = FindQuadraticPair(zeros_)) {
            const Root u = zeros_[pair->first];
            const Root w = zeros_[pair->second];
            const Real m = PairProduct(u, w) * k_;
            const Real c = -PairSum(u, w);
            if (c < kSynthesisTolerance || m < kSynthesisTolerance) return Refuse(kErrorUnstable);
            if (v_ < -kPhaseBalanceThreshold) {
                v_ += kQuarterTurn;
                Add(kPidGroupCode, {D(k_ * c), D(m), D(k_), 0});
            } else {
                Add(kPddGroupCode, {D(m), D(k_ * c), D(1 / c), 0});
            }
            k_ = 1;
            Erase(zeros_, pair->second);
            Erase(zeros_, pair->first);
        }
        return true;
    }

    // k / (s - p) = T k / (T s + 1) with T = -1/p.
    bool AddRealPoles() {
        for (std::size_t i = poles_.size(); i-- > 0;) {
            if (!IsReal(poles_[i])) continue;
            const Real p = poles_[i].real();
            if (p >= 0) return Refuse(kErrorUnstable);
            const Real t = -1 / p;
            Add(kAperiodicCode, {D(t), D(t * k_), 0, 0});
            k_ = 1;
            Erase(poles_, i);
        }
        return true;
    }

    // k / ((s - u)(s - w)) = (k/q) / (T^2 s^2 + 2 xi T s + 1) with q = u w, T = 1/sqrt q.
    // An undamped pair gives xi = 0, which the oscillatory link accepts; the rounding of its roots
    // must not make it negative.
    bool AddPolePairs() {
        while (const auto pair = FindQuadraticPair(poles_)) {
            const Root u = poles_[pair->first];
            const Root w = poles_[pair->second];
            const Real q = PairProduct(u, w);
            if (!(q > kSynthesisTolerance)) return Refuse(kErrorUnstable);
            const Real t = 1 / std::sqrt(q);
            const Real xi = -PairSum(u, w) * t / 2;
            if (!(xi > -kSynthesisTolerance)) return Refuse(kErrorUnstable);
            Add(kOscillatoryCode, {D(t), D(std::max<Real>(xi, 0)), D(k_ / q), 0});
            k_ = 1;
            Erase(poles_, pair->second);
            Erase(poles_, pair->first);
        }
        return true;
    }

    // k (s - z) = -z k (T s + 1) with T = -1/z.
    bool AddRealZeros() {
        for (std::size_t i = zeros_.size(); i-- > 0;) {
            if (!IsReal(zeros_[i])) continue;
            const Real z = zeros_[i].real();
            if (z >= 0) return Refuse(kErrorCannotSynthesise);
            Add(kForcingLinkCode, {D(-1 / z), D(-z * k_), 0, 0});
            k_ = 1;
            Erase(zeros_, i);
        }
        return true;
    }

    std::vector<Root> zeros_;
    std::vector<Root> poles_;
    Real k_;  // the gain not yet given to an element
    Real v_;  // the phase balance: quarter turns still owed by integrators (< 0) or differentiators (> 0)
    ElementList& elements_;
};

}  // namespace

void InvertForRegulator(ZeroPoleForm& form, Real t) {
    form.phaseOffset = -form.phaseOffset - kQuarterTurn;
    form.gain = 1 / form.gain / t;
    std::swap(form.zeros, form.poles);
}

bool CollectLinearElements(const ZeroPoleForm& form, Real delay, ElementList& elements) {
    return ChainBuilder(form, elements).Build(delay);
}

}  // namespace mivo

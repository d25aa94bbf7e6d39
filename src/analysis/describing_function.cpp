// The describing functions of the canonical nonlinearities in closed form (harmonic linearisation).
#include "analysis/describing_function.h"

#include <cmath>
#include <numbers>

#include "analysis/real_functions.h"

namespace mivo {
namespace {

// Evaluates -1/N(A) in closed form, N being the first-harmonic gain of a nonlinearity driven by a
// sine of amplitude A. InverseDescribingFunction picks the formula by type after refusing
// amplitudes below the type's threshold; the helpers form a real gain, or the pair q and q', and
// invert it. An empty optional means there is no finite point at that amplitude.
// DescribingAmplitudeRange starts its sweeps just above the same thresholds, so the two switches
// must read the parameters p alike.
constexpr double kPi = std::numbers::pi;

using Complex = std::complex<double>;

double Asin(double y) { return static_cast<double>(ArcSine(y)); }

// -1/N for a real gain N; empty for no gain.
std::optional<Complex> InverseOfGain(double n) {
    // A zero gain would put the point at infinity.
    if (n == 0.0 || !std::isfinite(n)) return std::nullopt;
    return Complex(-1.0 / n, 0.0);
}

// Needs a >= d. For d = 1 and a = 2, alpha is pi/6 and the gain 1 - (1.047 + 0.866)/pi = 0.391,
// which gives the point -2.56.
double DeadZoneGain(double d, double a) {
    const double alpha = Asin(d / a);
    return 1.0 - (2.0 * alpha + std::sin(2.0 * alpha)) / kPi;
}

std::optional<Complex> Finite(Complex z) {
    if (!std::isfinite(z.real()) || !std::isfinite(z.imag())) return std::nullopt;
    return z;
}

std::optional<Complex> DeadZoneSaturation(double d, double h, double a) {
    // Below d + h the output never saturates, so the plain dead zone applies; the branch also
    // keeps (d + h)/a within the arcsine's domain. At a = d + h both formulas agree.
    if (a < d + h) return InverseOfGain(DeadZoneGain(d, a));
    const double alpha1 = Asin(d / a);
    const double alpha2 = Asin((d + h) / a);
    return InverseOfGain((2.0 * (alpha2 - alpha1) + std::sin(2.0 * alpha2) - std::sin(2.0 * alpha1)) / kPi);
}

std::optional<Complex> ThreePositionHysteresis(double c, double release, double operate, double a) {
    const double k = 2.0 * c / (kPi * a);
    const double q =
        k * (std::sqrt(1.0 - (operate / a) * (operate / a)) + std::sqrt(1.0 - (release / a) * (release / a)));
    // Equal thresholds make this zero and the point real; release below operate makes it negative,
    // a lag.
    const double qPrime = k * (release - operate) / a;
    return InverseOfHarmonicGain(q, qPrime);
}

std::optional<Complex> Quantizer(double step, double a) {
    const double ratio = a / step;
    if (!(ratio <= 1e7)) return std::nullopt;  // bounds the sum below
    // Counts the levels the amplitude reaches, each switching at an odd multiple of half a step.
    // For a = step there is one term, u = 1, and the result is -(pi/2)/sqrt(3) = -0.907.
    const long n = std::lround(ratio);
    double sum = 0.0;
    for (long k = 1; k <= n; ++k) {
        const double u = (2.0 * static_cast<double>(k) - 1.0) / ratio;
        // At a switching level exactly, u is 2 and rounding could turn the difference negative.
        sum += std::sqrt(std::max(0.0, 4.0 - u * u));
    }
    if (sum == 0.0) return std::nullopt;
    return Finite(Complex(-(kPi / 2.0) * ratio / sum, 0.0));
}

std::optional<Complex> Backlash(double b, double a) {
    // Runs from -pi/2 at a = b towards pi/2 for large a. At a = 2b it is 0, so q = 0.5, q' =
    // -0.318 and the point is about (-1.42, -0.91).
    const double beta = Asin(1.0 - 2.0 * b / a);
    const double q = (kPi / 2.0 + beta + std::sin(beta) * std::cos(beta)) / kPi;
    const double qPrime = -std::cos(beta) * std::cos(beta) / kPi;
    return InverseOfHarmonicGain(q, qPrime);
}

}  // namespace

std::optional<Complex> InverseOfHarmonicGain(double q, double qPrime) {
    const double gain = q * q + qPrime * qPrime;
    if (gain == 0.0) return std::nullopt;
    // This is -1/(q + jq') multiplied out by the conjugate, so a negative q' puts the point below
    // the real axis.
    return Finite(Complex(-q / gain, qPrime / gain));
}

std::optional<Complex> InverseDescribingFunction(const EquivalentNonlinearity& n, double a) {
    const auto& p = n.p;
    if (!(a > 0.0) || !std::isfinite(a)) return std::nullopt;
    switch (n.type) {
    case kDeadZoneType:
        if (a < p[0]) return std::nullopt;
        return InverseOfGain(DeadZoneGain(p[0], a));
    case kSaturation: {
        if (a < p[0]) return std::nullopt;
        const double alpha = Asin(p[0] / a);
        return InverseOfGain((2.0 * alpha + std::sin(2.0 * alpha)) / kPi);
    }
    case kDeadZoneSaturation:
        if (a < p[0]) return std::nullopt;
        return DeadZoneSaturation(p[0], p[1], a);
    case kIdealRelay: return Finite(Complex(-kPi * a / (4.0 * p[0]), 0.0));
    case kRelayHysteresis: {
        if (a < p[1]) return std::nullopt;
        const double ratio = p[1] / a;
        // The imaginary part reduces to -pi p[1]/(4 p[0]), the same at every amplitude, so the
        // curve is a horizontal line.
        return Finite(-(kPi * a / (4.0 * p[0])) * Complex(std::sqrt(1.0 - ratio * ratio), ratio));
    }
    case kThreePositionRelay: {
        // The margin keeps the root below away from 0, where the point runs to infinity; the sweep
        // starts 1e-4 above p[1] and so clears it.
        if (a < p[1] + 1e-5) return std::nullopt;
        const double ratio = p[1] / a;
        return Finite(Complex(-(kPi * a / (4.0 * p[0])) / std::sqrt(1.0 - ratio * ratio), 0.0));
    }
    case kThreePositionHysteresis:
        if (a < p[2]) return std::nullopt;
        return ThreePositionHysteresis(p[0], p[1], p[2], a);
    case kQuantizerType:
        if (!(a > p[0] / 2.0)) return std::nullopt;
        return Quantizer(p[0], a);
    case kBacklashType:
        if (!(a > p[0])) return std::nullopt;
        return Backlash(p[0], a);
    default: return std::nullopt;
    }
}

AmplitudeRange DescribingAmplitudeRange(const EquivalentNonlinearity& n) {
    const auto& p = n.p;
    switch (n.type) {
    case kDeadZoneType:
        // A dead zone of width 0 passes its input: its curve is the point -1 at every amplitude.
        if (p[0] < 1e-12) return {0.001, 1000.0};
        return {p[0] + 1e-6, 1000.0 * p[0]};
    // A zero p[0] puts the end below the start, and ComputeDescribingCurve then returns no points.
    case kSaturation: return {p[0] + 1e-6, 1000.0 * p[0]};
    case kDeadZoneSaturation: return {p[0] + 1e-6, 100.0 * (p[0] + p[1])};
    case kIdealRelay: return {0.001, 1000.0 * p[0]};
    case kRelayHysteresis: return {p[1] + 1e-6, 10000.0 * p[0]};
    case kThreePositionRelay: return {p[1] + 1e-4, 10000.0 * p[0]};
    case kThreePositionHysteresis: return {p[2] + 1e-6, 10000.0 * p[0]};
    case kQuantizerType: return {0.5 * p[0] + 1e-6, 10000.0 * p[0]};
    case kBacklashType: return {p[0] + 1e-6, 10000.0 * p[0]};
    // Irreducible parts, which ComputeDescribingCurve also passes in, get this range: a ratio of
    // 1e6, or 76 amplitudes in steps of 1.2.
    default: return {0.001, 1000.0};
    }
}

}  // namespace mivo

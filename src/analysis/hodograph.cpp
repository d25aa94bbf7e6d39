// ComputeHodograph: the absolute frequency response, interpolated by phase, corrected and tracked for
// the margins.
#include "analysis/hodograph.h"

#include <cmath>
#include <complex>
#include <numbers>
#include <optional>

#include "analysis/frequency_response.h"
#include "analysis/real_functions.h"

namespace mivo {
namespace {

// Samples the response evenly in lg w, then fills each gap between samples with interpolated
// points about one degree of phase apart, fewer when the total would pass the limit. Each point is
// corrected for the pulse elements and the Popov form, and if finite it goes both to the margin
// tracker and into the result. The tracker compares each point with the one before, so points must
// reach it in sweep order. It writes the margins straight into the Hodograph being built,
// recomputing the response near a crossing instead of trusting the interpolation.
constexpr int kSampleIntervals = 1240;
constexpr double kPi = std::numbers::pi;

// The amplitude is absolute and keeps the sign of the gain; the phase is in radians and not
// wrapped, so neighbours can be subtracted and interpolated without jumps of a full turn.
struct Sample {
    double lgw;
    double amplitude;
    double phase;
};

// (1 - e^(-jwT)) / (jw): the response of a hold of length T.
std::complex<double> Hold(std::complex<double> z, double omega, double period) {
    // The factor equals (s - jc) / w. At wT = pi, s is 0 and c is 2, so z = 1 becomes -2j/w. The
    // frequency must not be 0.
    const double s = std::sin(omega * period);
    const double c = 1.0 - std::cos(omega * period);
    return {(z.real() * s + z.imag() * c) / omega, (z.imag() * s - z.real() * c) / omega};
}

// The corrected hodograph at one frequency from its amplitude and phase.
std::complex<double> Corrected(double amplitude, double phase, double omega, const HodographCorrections& corrections) {
    // std::polar needs a non-negative magnitude, and the amplitude is negative for a negative
    // gain, so it is multiplied in afterwards.
    std::complex<double> z = std::polar(1.0, phase) * amplitude;
    if (corrections.frequencyPulse)
        z = Hold(z, omega, corrections.pulseLength) * (corrections.quantumHeight / corrections.quantumWidth);
    if (corrections.sampling) z = Hold(z, omega, corrections.samplingPeriod) * corrections.samplingGain;
    // This must come last: it scales the imaginary part alone, so it does not commute with the
    // complex factors above.
    if (corrections.popov) z.imag(z.imag() * omega);
    return z;
}

// The phase in (-2 pi, 0].
double WrappedPhase(std::complex<double> z) {
    // Moving the jump to the positive real axis keeps the phase continuous across the negative
    // one: 170 degrees reads as -190, next to -170.
    const double psi = std::atan2(z.imag(), z.real());
    return psi > 0.0 ? psi - 2.0 * kPi : psi;
}

// The margins are read at the crossings of the interpolated points and then refined by bisection on
// the hodograph computed afresh at each frequency, so they do not depend on the spacing of the points.
class MarginTracker {
public:
    MarginTracker(Hodograph& h, const ZeroPoleForm& zpf, Real delay, const HodographCorrections& corrections)
        : h_(h), zpf_(zpf), delay_(delay), corrections_(corrections) {}

    void Add(std::complex<double> z, double omega) {
        const double psi = WrappedPhase(z);
        const double r = std::abs(z);
        if (started_) {
            if (r <= 1.0 && previousR_ > 1.0) {
                const auto exact = Refine(omega, [](std::complex<double> w) { return std::abs(w) <= 1.0; });
                // The smallest margin of all such crossings stays: a phase of -150 degrees gives
                // 30, one of -200 gives -20. If the refinement fails, the interpolated point
                // serves.
                h_.phaseMargin = std::min(h_.phaseMargin, WrappedPhase(exact.value_or(z)) + kPi);
            }
            if (psi <= -kPi && previousPsi_ > -kPi) {
                const auto exact = Refine(omega, [](std::complex<double> w) { return WrappedPhase(w) <= -kPi; });
                h_.crossingMagnitude = std::max(h_.crossingMagnitude, std::abs(exact.value_or(z)));
            }
        }
        started_ = true;
        previousR_ = r;
        previousPsi_ = psi;
        previousOmega_ = omega;
    }

private:
    std::optional<std::complex<double>> At(double omega) const {
        const auto response = FrequencyResponse(zpf_, false, omega, delay_);
        if (!response) return std::nullopt;
        const std::complex<double> z = Corrected(static_cast<double>(response->amplitude),
                                                 static_cast<double>(response->phase), omega, corrections_);
        if (!std::isfinite(z.real()) || !std::isfinite(z.imag())) return std::nullopt;
        return z;
    }

    // The point where `passed` turns true between the previous frequency and this one; empty when the
    // exact hodograph does not change there as the interpolated points do.
    template <typename Passed>
    std::optional<std::complex<double>> Refine(double omega, Passed passed) const {
        double below = previousOmega_;
        double above = omega;
        const auto low = At(below);
        auto high = At(above);
        // The bisection needs a bracket: the test must fail at the lower frequency and hold at the
        // upper one. The loop keeps this so, and the point returned is thus on the passed side.
        if (!low || !high || passed(*low) || !passed(*high)) return std::nullopt;
        for (int step = 0; step < 60; ++step) {
            // The geometric mean halves the interval in lg w; 60 halvings take it down to the
            // resolution of a double.
            const double middle = std::sqrt(below * above);
            const auto z = At(middle);
            if (!z) return std::nullopt;
            if (passed(*z)) {
                above = middle;
                high = z;
            } else {
                below = middle;
            }
        }
        return high;
    }

    // The tracker only refers to the result, the form and the corrections, so all three must
    // outlive it.
    Hodograph& h_;
    const ZeroPoleForm& zpf_;
    Real delay_;
    const HodographCorrections& corrections_;
    bool started_ = false;  // the first point has no previous one
    double previousR_ = 0.0;
    double previousPsi_ = 0.0;
    double previousOmega_ = 0.0;
};

}  // namespace

HodographCorrections CorrectionsFor(const EquivalentNonlinearity& part, bool popov) {
    HodographCorrections corrections;
    corrections.popov = popov;
    if (part.type == kAmplitudeModulator) {
        corrections.sampling = true;
        corrections.samplingPeriod = part.p[0];
        corrections.samplingGain = part.p[1];
    } else if (part.type == kFrequencyModulator) {
        corrections.frequencyPulse = true;
        corrections.pulseLength = part.p[0];
        corrections.quantumWidth = part.p[1];
        corrections.quantumHeight = part.p[2];
        // With a period of 0 the hold would multiply every point by 0, so no shaper is applied
        // then.
        if (part.p[3] > 1e-12) {
            corrections.sampling = true;
            corrections.samplingPeriod = part.p[3];
            corrections.samplingGain = 1.0;
        }
    }
    return corrections;
}

Hodograph ComputeHodograph(const ZeroPoleForm& zpf, Real delay, double lgwLo, double lgwHi,
                           const HodographCorrections& corrections) {
    std::vector<Sample> samples;
    samples.reserve(kSampleIntervals + 1);
    for (int i = 0; i <= kSampleIntervals; ++i) {
        const double lgw = lgwLo + (lgwHi - lgwLo) * i / kSampleIntervals;
        const auto response = FrequencyResponse(zpf, false, PowerOfTen(lgw), delay);
        if (response)
            samples.push_back({lgw, static_cast<double>(response->amplitude), static_cast<double>(response->phase)});
    }
    std::vector<long> gaps;  // points inserted from each sample towards the next
    long total = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        // The added 1 gives a gap without phase change one point; a change of 90 degrees gives 91.
        const double degrees = std::fabs(samples[i].phase - samples[i - 1].phase) * 180.0 / kPi + 1.0;
        // The limit is tested before rounding, since a long delay can turn the phase by more
        // degrees than a long can hold.
        const long m = degrees < static_cast<double>(kMaxHodographPoints) ? std::lround(degrees) : kMaxHodographPoints;
        gaps.push_back(m);
        total += m;
    }
    Hodograph h;
    const double thinning = total > kMaxHodographPoints ? static_cast<double>(kMaxHodographPoints) / total : 1.0;
    h.thinned = thinning < 1.0;
    // Rounding and the minimum of one point can add at most one point per gap to the thinned
    // total.
    h.points.reserve(static_cast<std::size_t>(std::min(total, kMaxHodographPoints) + static_cast<long>(gaps.size())));
    MarginTracker margins(h, zpf, delay, corrections);
    for (std::size_t i = 1; i < samples.size(); ++i) {
        const Sample& from = samples[i - 1];
        const Sample& to = samples[i];
        const long m = std::max(1L, std::lround(static_cast<double>(gaps[i - 1]) * thinning));
        // The end of a gap is left to the next gap's k = 0, so no sample appears twice and the
        // last one gives no point.
        for (long k = 0; k < m; ++k) {
            const double f = static_cast<double>(k) / static_cast<double>(m);
            // Amplitude and phase are interpolated apart, so points follow an arc: halfway between
            // 1 at 0 and 1 at -90 degrees the modulus stays 1, where a chord would give 0.71.
            const double amplitude = from.amplitude + (to.amplitude - from.amplitude) * f;
            const double phase = from.phase + (to.phase - from.phase) * f;
            const double lgw = from.lgw + (to.lgw - from.lgw) * f;
            const double omega = std::pow(10.0, lgw);
            const std::complex<double> z = Corrected(amplitude, phase, omega, corrections);
            if (!std::isfinite(z.real()) || !std::isfinite(z.imag())) continue;
            margins.Add(z, omega);
            h.points.push_back({z.real(), z.imag(), omega});
        }
    }
    return h;
}

}  // namespace mivo

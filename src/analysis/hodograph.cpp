// ComputeHodograph: the absolute frequency response, interpolated by phase, corrected and tracked for
// the margins.
#include "analysis/hodograph.h"

#include <cmath>
#include <complex>
#include <numbers>

#include "analysis/frequency_response.h"
#include "analysis/real_functions.h"

namespace mivo {
namespace {

constexpr int kSampleIntervals = 1240;
constexpr double kPi = std::numbers::pi;

struct Sample {
    double lgw;
    double amplitude;
    double phase;
};

// (1 - e^(-jwT)) / (jw): the response of a hold of length T.
std::complex<double> Hold(std::complex<double> z, double omega, double period) {
    const double s = std::sin(omega * period);
    const double c = 1.0 - std::cos(omega * period);
    return {(z.real() * s + z.imag() * c) / omega, (z.imag() * s - z.real() * c) / omega};
}

class MarginTracker {
public:
    explicit MarginTracker(Hodograph& h) : h_(h) {}

    void Add(std::complex<double> z) {
        double psi = std::atan2(z.imag(), z.real());
        if (psi > 0.0) psi -= 2.0 * kPi;
        const double r = std::abs(z);
        if (started_) {
            if (r <= 1.0 && previousR_ > 1.0) h_.phaseMargin = std::min(h_.phaseMargin, psi + kPi);
            if (psi <= -kPi && previousPsi_ > -kPi) h_.crossingMagnitude = std::max(h_.crossingMagnitude, r);
        }
        started_ = true;
        previousR_ = r;
        previousPsi_ = psi;
    }

private:
    Hodograph& h_;
    bool started_ = false;  // the first point has no previous one
    double previousR_ = 0.0;
    double previousPsi_ = 0.0;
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
        if (response) samples.push_back({lgw, static_cast<double>(response->amplitude), static_cast<double>(response->phase)});
    }
    std::vector<long> gaps;  // points inserted from each sample towards the next
    long total = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        const double degrees = std::fabs(samples[i].phase - samples[i - 1].phase) * 180.0 / kPi + 1.0;
        const long m = degrees < static_cast<double>(kMaxHodographPoints) ? std::lround(degrees) : kMaxHodographPoints;
        gaps.push_back(m);
        total += m;
    }
    Hodograph h;
    const double thinning = total > kMaxHodographPoints ? static_cast<double>(kMaxHodographPoints) / total : 1.0;
    h.thinned = thinning < 1.0;
    h.points.reserve(static_cast<std::size_t>(std::min(total, kMaxHodographPoints) + static_cast<long>(gaps.size())));
    MarginTracker margins(h);
    for (std::size_t i = 1; i < samples.size(); ++i) {
        const Sample& from = samples[i - 1];
        const Sample& to = samples[i];
        const long m = std::max(1L, std::lround(static_cast<double>(gaps[i - 1]) * thinning));
        for (long k = 0; k < m; ++k) {
            const double f = static_cast<double>(k) / static_cast<double>(m);
            const double amplitude = from.amplitude + (to.amplitude - from.amplitude) * f;
            const double phase = from.phase + (to.phase - from.phase) * f;
            const double lgw = from.lgw + (to.lgw - from.lgw) * f;
            const double omega = std::pow(10.0, lgw);
            std::complex<double> z = std::polar(1.0, phase) * amplitude;
            if (corrections.frequencyPulse)
                z = Hold(z, omega, corrections.pulseLength) * (corrections.quantumHeight / corrections.quantumWidth);
            if (corrections.sampling) z = Hold(z, omega, corrections.samplingPeriod) * corrections.samplingGain;
            if (corrections.popov) z.imag(z.imag() * omega);
            if (!std::isfinite(z.real()) || !std::isfinite(z.imag())) continue;
            margins.Add(z);
            h.points.push_back({z.real(), z.imag(), omega});
        }
    }
    return h;
}

}  // namespace mivo

// FrequencyResponse: the product of the distances and angles from jw to every zero and pole.
#include "analysis/frequency_response.h"

#include <cmath>
#include <numbers>

#include "analysis/real_functions.h"

namespace mivo {

namespace {

// |jw - root| and arg(jw - root); a root at the origin gives exactly w and pi/2.
AmplitudePhase FactorAt(Root root, Real omega) {
    if (IsOriginRoot(root)) return {omega, std::numbers::pi_v<Real> / 2.0L};
    const Real re = -root.real();
    const Real im = omega - root.imag();
    return {std::hypot(re, im), std::atan2(im, re)};
}

}  // namespace

std::optional<AmplitudePhase> FrequencyResponse(const ZeroPoleForm& zpf, bool decibels, Real omega, Real delay) {
    AmplitudePhase response{zpf.gain, zpf.phaseOffset - delay * omega};
    if (decibels) {
        response.amplitude = Decibels(std::fabs(zpf.gain));
        if (zpf.gain < 0.0L) response.phase -= std::numbers::pi_v<Real>;
    }
    for (const Root& zero : zpf.zeros) {
        const AmplitudePhase factor = FactorAt(zero, omega);
        response.amplitude =
            decibels ? response.amplitude + Decibels(factor.amplitude) : response.amplitude * factor.amplitude;
        response.phase += factor.phase;
    }
    for (const Root& pole : zpf.poles) {
        const AmplitudePhase factor = FactorAt(pole, omega);
        response.amplitude =
            decibels ? response.amplitude - Decibels(factor.amplitude) : response.amplitude / factor.amplitude;
        response.phase -= factor.phase;
    }
    if (!std::isfinite(response.amplitude) || !std::isfinite(response.phase)) return std::nullopt;
    return response;
}

}  // namespace mivo

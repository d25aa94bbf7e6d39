// -1/N(A), the inverse describing function of the canonical nonlinearities, and their amplitude ranges.
#pragma once

#include <complex>
#include <optional>

#include "analysis/equivalent_nonlinearity.h"

namespace mivo {

// z = -1/N(A) from the harmonic-linearisation coefficients of the characteristic; empty where the
// type has no first harmonic at A (below its threshold) or is not one of the types 20..28.
std::optional<std::complex<double>> InverseDescribingFunction(const EquivalentNonlinearity& n, double amplitude);

struct AmplitudeRange {
    double start = 0.0;
    double end = 0.0;
};

// The amplitudes the describing-function curve is computed over; [0.001, 1000] for an irreducible part.
AmplitudeRange DescribingAmplitudeRange(const EquivalentNonlinearity& n);

// -1/(q + jq') for the coefficients of the first harmonic; empty when q^2 + q'^2 < 1e-5 (no gain).
std::optional<std::complex<double>> InverseOfHarmonicGain(double q, double qPrime);

}  // namespace mivo

// The hodograph W(jw) of a contour's linear part, with its sampling and frequency-pulse corrections.
#pragma once

#include <vector>

#include "analysis/equivalent_nonlinearity.h"
#include "analysis/zero_pole_form.h"

namespace mivo {

// A point of a plotted curve: the hodograph keeps w in `value`, the describing-function curve A.
struct CurvePoint {
    double re;
    double im;
    double value;
};

// What the nonlinear part and the mode do to the linear hodograph.
struct HodographCorrections {
    bool frequencyPulse = false;  // a frequency-pulse modulator: hold of the pulse length, scaled h/d
    double pulseLength = 0.0;
    double quantumWidth = 1.0;
    double quantumHeight = 1.0;
    bool sampling = false;  // an amplitude modulator or a sampled modulator input: hold of the period
    double samplingPeriod = 0.0;
    double samplingGain = 1.0;
    bool popov = false;  // the modified hodograph: Im multiplied by w
};

// Corrections for a reduced nonlinear part: code 13 samples with period P0 and gain P1; code 101
// holds its pulses and, with a shaper (P3 > 1e-12), samples with period P3 and gain 1.
HodographCorrections CorrectionsFor(const EquivalentNonlinearity& part, bool popov);

inline constexpr double kNoPhaseMargin = 2e8;  // no fall through the unit circle

struct Hodograph {
    std::vector<CurvePoint> points;
    double phaseMargin = kNoPhaseMargin;  // the least psi + pi where |W| falls to 1, radians
    double crossingMagnitude = -1.0;      // the largest |W| where the phase passes -180 degrees
    bool thinned = false;                 // the phase turned so far that fewer points were interpolated
};

// Points interpolated between the 1241 samples are bounded by this: beyond it (a delay turns the
// phase without bound) every gap gets proportionally fewer.
inline constexpr long kMaxHodographPoints = 250000;

// The hodograph over lg w in [lgwLo, lgwHi]: 1241 samples, and between two samples one point per
// degree of phase change, A, phi and lg w interpolated linearly. Samples that are not finite (a pole
// on the imaginary axis) are left out.
Hodograph ComputeHodograph(const ZeroPoleForm& zpf, Real delay, double lgwLo, double lgwHi,
                           const HodographCorrections& corrections);

}  // namespace mivo

// The canonical nonlinearity that a chain of nonlinear blocks reduces to: a type and four parameters.
#pragma once

#include <array>
#include <cstdint>

#include "model/type_codes.h"

namespace mivo {

// Types are the codes of the standard nonlinear blocks; the special outcomes have codes of their own.
enum NonlinearityType : int {
    kIrreducible = 0,  // a numerical describing function is used
    kAmplitudeModulator = kAimShaperCode,
    kDeadZoneType = kDeadZoneCode,
    kSaturation = kLimitCode,
    kDeadZoneSaturation = kDeadZoneLimitCode,
    kIdealRelay = kRelay2Code,
    kRelayHysteresis = kRelay2HysteresisCode,
    kThreePositionRelay = kRelay3Code,
    kThreePositionHysteresis = kRelay3HysteresisCode,
    kQuantizerType = kQuantizerCode,
    kBacklashType = kBacklashCode,
    kFrequencyModulator = kFimCode,
    kOpenCircuit = 1000,
    kConstantOutput = 1001,
    kInadmissible = 5000,
};

// P0..P3 mean, by type: 13 period T, 1/Q; 20 half-width d; 21 limit H; 22 d, output limit H;
// 23 level c, threshold; 24 c, switch-on threshold b; 25 c, threshold b; 26 output C, release
// threshold X1 - h, operate threshold X1; 27 step q; 28 half-width b; 101 pulse length, quantum width
// d, quantum height h, shaper period (first kind) or 0.
struct EquivalentNonlinearity {
    int type = kIrreducible;
    std::array<double, 4> p{};
    std::uint8_t polarity = 0;  // the frequency-pulse modulator's: 0 one-sided, 1 two-sided
};

}  // namespace mivo

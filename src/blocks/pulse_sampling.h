// The input shaper of the PWM and FIM modulators: first kind samples on a clock, second kind every step.
#pragma once

#include "model/part.h"

#include <cmath>

namespace mivo {

inline constexpr unsigned char kFirstKind = 0;

// Whether a first-kind shaper with clock `clock` takes a new sample at time `t`: the whole number of
// clock periods differs from that at the last sample. Whole numbers are compared as doubles, so no
// time is out of range.
inline bool ShaperSamples(double t, double lastSampleTime, double clock) {
    return std::trunc(t / clock) != std::trunc(lastSampleTime / clock);
}

// The sample the modulator works on at time `t`: the input every step for the second kind, on the
// shaper's clock for the first; 0 without an input.
inline void TakeShaperSample(const Block* input, unsigned char kind, double t, double clock, double& sample,
                             double& lastSampleTime) {
    if (!input) {
        sample = 0.0;
    } else if (kind != kFirstKind) {
        sample = input->output;
    } else if (ShaperSamples(t, lastSampleTime, clock)) {
        sample = input->output;
        lastSampleTime = t;
    }
}

}  // namespace mivo

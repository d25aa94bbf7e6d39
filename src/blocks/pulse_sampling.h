// The input shaper of the PWM and FIM modulators: first kind samples on a clock, second kind every step.
#pragma once

#include <cmath>

namespace mivo {

inline constexpr unsigned char kFirstKind = 0;

// Whether a first-kind shaper with clock `clock` takes a new sample at time `t`: the whole number of
// clock periods differs from that at the last sample. Whole numbers are compared as doubles, so no
// time is out of range.
inline bool ShaperSamples(double t, double lastSampleTime, double clock) {
    return std::trunc(t / clock) != std::trunc(lastSampleTime / clock);
}

}  // namespace mivo

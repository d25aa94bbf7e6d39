// The relays: two-position (code 23) and three-position (25), each also with hysteresis (24, 26).
// Their outputs are levels, so they are stepped.
#pragma once

#include "blocks/nonlinearities.h"

#include <cstdint>

namespace mivo {

class Relay2 : public NonlinearBlock {
public:
    Relay2();
    void Draw(const Rect& cell, Canvas& canvas) const override;
    std::string GetParamName(int index) const override;
    void Check() override;
    // The first level from the threshold up, the second below it.
    void Tick() override;
};

class Relay2Hysteresis : public NonlinearBlock {
public:
    Relay2Hysteresis();
    void Draw(const Rect& cell, Canvas& canvas) const override;
    std::string GetParamName(int index) const override;
    // A pick-up threshold below the drop-out threshold raises error 15.
    void Check() override;
    // Off, with the output 0 until the first tick.
    void Reset() override;
    // At most one switch a step: on drops out at x <= drop-out, off picks up at x >= pick-up.
    void Tick() override;

    std::uint8_t on = 0;
};

class Relay3 : public NonlinearBlock {
public:
    Relay3();
    void Draw(const Rect& cell, Canvas& canvas) const override;
    std::string GetParamName(int index) const override;
    // A right threshold below the left one raises error 15.
    void Check() override;
    void Tick() override;
};

class Relay3Hysteresis : public NonlinearBlock {
public:
    enum Position : std::uint8_t { kNegative = 0, kZero = 1, kPositive = 2 };

    Relay3Hysteresis();
    void Draw(const Rect& cell, Canvas& canvas) const override;
    std::string GetParamName(int index) const override;
    // Error 15 unless the right threshold is at least the left one and the width at least 1e-10.
    void Check() override;
    // The zero position, output 0.
    void Reset() override;
    // Two tests a step, the second on the position the first left, so one step may cross both thresholds.
    void Tick() override;

    std::uint8_t position = kZero;
};

// The steps for input x, shared by the ticks and the flat program; levels and thresholds are read at
// every step.
inline void StepRelay2(Relay2& relay, double x) {
    relay.output = x >= relay.params[2] ? relay.params[0] : relay.params[1];
}

inline void StepRelay2Hysteresis(Relay2Hysteresis& relay, double x) {
    if (relay.on && x <= relay.params[3]) relay.on = 0;
    else if (!relay.on && x >= relay.params[2]) relay.on = 1;
    relay.output = relay.on ? relay.params[0] : relay.params[1];
}

inline void StepRelay3(Relay3& relay, double x) {
    if (x < relay.params[3]) relay.output = relay.params[1];
    else if (x < relay.params[2]) relay.output = 0.0;
    else relay.output = relay.params[0];
}

void StepRelay3Hysteresis(Relay3Hysteresis& relay, double x);

void InstallRelays();

}  // namespace mivo

// The links that lag behind their input: the aperiodic link (code 10), K / (T s + 1), and the
// oscillatory link (11), K / (T^2 s^2 + 2 xi T s + 1).
#pragma once

#include "analysis/transfer_source.h"
#include "model/part.h"

namespace mivo {

class Aperiodic : public ParamBlock, public TransferSource {
public:
    Aperiodic();

    void Draw(const Rect& cell, Canvas& canvas) const override;
    std::string GetParamName(int index) const override;
    // T and abs(K) at least 1e-9, else error 4.
    void Check() override;
    // The output starts at the initial condition, which is read only here.
    void Reset() override;
    // An explicit Euler step whose factor dt / T is clamped to 1; without an input the state decays to 0.
    void Tick() override;
    double MaxStep() const override;
    // W = K / (T s + 1).
    RationalFunction GetTransfer(int side) const override;

    double state = 0.0;  // the output divided by K
};

class Oscillatory : public ParamBlock, public TransferSource {
public:
    Oscillatory();

    void Draw(const Rect& cell, Canvas& canvas) const override;
    std::string GetParamName(int index) const override;
    // T at least 1e-9 (error 4), damping not negative (error 15); a damping above 1 asks whether to stop.
    void Check() override;
    void Reset() override;
    // Two first-order updates: on v = y1 + T y1' / (2 xi), then on the unscaled output y1.
    void Tick() override;
    // 0.1 x damping, but never more than T / 20.
    double MaxStep() const override;
    // W = K / (T^2 s^2 + 2 xi T s + 1).
    RationalFunction GetTransfer(int side) const override;

    double position = 0.0;   // y1, the output divided by K
    double auxiliary = 0.0;  // v
};

// The steps of both links, shared by their ticks and the flat program. The factors stay what they are as
// long as the step and the parameters do, so a run may compute them once; they are the very expressions
// the ticks evaluate, so the results do not change by a bit.

// dt / T, clamped to 1.
inline double AperiodicFactor(double dt, double T) {
    double factor = dt / T;
    if (factor > 1.0) factor = 1.0;
    return factor;
}

// An explicit Euler step toward `input` with the factor above.
inline void StepAperiodic(Aperiodic& link, double input, double factor) {
    link.state += (input - link.state) * factor;
    link.output = link.state * link.params[1];
}

// The divisor of the first update, 2 xi T. A damping of 0 makes it 0: the step divides by zero and the
// run loop reports the fault.
inline double OscillatoryDivisor(double damping, double T) { return 2.0 * damping * T; }

// The factor of the second update, 2 xi dt / T, clamped to 1.
inline double OscillatoryFactor(double dt, double damping, double T) {
    double factor = dt * 2.0 * damping / T;
    if (factor > 1.0) factor = 1.0;
    return factor;
}

// The two first-order updates: on v = y1 + T y1' / (2 xi), then on the unscaled output y1.
inline void StepOscillatory(Oscillatory& link, double input, double dt, double divisor, double factor) {
    link.auxiliary += (input - link.position) * dt / divisor;
    link.position += (link.auxiliary - link.position) * factor;
    link.output = link.position * link.params[2];
}

void InstallLagLinks();

}  // namespace mivo

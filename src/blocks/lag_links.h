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

void InstallLagLinks();

}  // namespace mivo

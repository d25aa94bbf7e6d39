// The links that differentiate their input by a backward difference: the ideal differentiator (code 8),
// the real differentiator (95) that filters its input first, and the forcing link (9).
#pragma once

#include "analysis/transfer_source.h"
#include "model/part.h"

namespace mivo {

class Differentiator : public ParamBlock, public TransferSource {
public:
    Differentiator();

    void Draw(const Rect& cell, Canvas& canvas) const override;
    std::string GetParamName(int index) const override;
    void Check() override;
    void Reset() override;
    // (x - previous x) / dt x K; 0 without an input.
    void Tick() override;
    // W = K s.
    RationalFunction GetTransfer(int side) const override;

    double previousInput = 0.0;
};

class RealDifferentiator : public ParamBlock, public TransferSource {
public:
    RealDifferentiator();

    void Draw(const Rect& cell, Canvas& canvas) const override;
    std::string GetParamName(int index) const override;
    // T and K must be at least 1e-9 (K in magnitude), else error 4.
    void Check() override;
    void Reset() override;
    // A first-order filter of the input (its factor dt / T clamped to 1), then the backward difference.
    void Tick() override;
    double MaxStep() const override;
    // W = K s / (T s + 1).
    RationalFunction GetTransfer(int side) const override;

    double filtered = 0.0;
    double previousFiltered = 0.0;
};

class ForcingLink : public ParamBlock, public TransferSource {
public:
    ForcingLink();

    void Draw(const Rect& cell, Canvas& canvas) const override;
    std::string GetParamName(int index) const override;
    void Check() override;
    // Forgets the previous input; the output keeps its value until the first tick.
    void Reset() override;
    // (T x' + x) K with x' the backward difference; 0 without an input.
    void Tick() override;
    // 0.1 abs(T); no bound for T = 0.
    double MaxStep() const override;
    // W = K (T s + 1).
    RationalFunction GetTransfer(int side) const override;

    double previousInput = 0.0;
};

// One step of each link on input `x` over the step `dt`; their ticks, given an input, and the flat
// program both take them.
inline void StepDifferentiator(Differentiator& link, double x, double dt) {
    link.output = (x - link.previousInput) / dt * link.params[0];
    link.previousInput = x;
}

inline void StepRealDifferentiator(RealDifferentiator& link, double x, double dt) {
    const double T = link.params[0];
    const double factor = dt >= T ? 1.0 : dt / T;
    link.filtered += (x - link.filtered) * factor;
    link.output = (link.filtered - link.previousFiltered) / dt * link.params[1];
    link.previousFiltered = link.filtered;
}

inline void StepForcingLink(ForcingLink& link, double x, double dt) {
    const double derivative = (x - link.previousInput) / dt;
    link.previousInput = x;
    link.output = (derivative * link.params[0] + x) * link.params[1];
}

void InstallDifferentiators();

}  // namespace mivo

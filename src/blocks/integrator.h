// The integrator (code 7): K times the trapezoid-rule integral of the input, from an initial condition.
#pragma once

#include "analysis/transfer_source.h"
#include "model/part.h"

namespace mivo {

class Integrator : public ParamBlock, public TransferSource {
public:
    Integrator();

    void Draw(const Rect& cell, Canvas& canvas) const override;
    std::string GetParamName(int index) const override;
    void Check() override;
    // The integral and the previous input start at the initial condition, which is read only here.
    void Reset() override;
    // Without an input the integral holds, so the output stays I x K.
    void Tick() override;
    // W = K / s.
    RationalFunction GetTransfer(int side) const override;

    double integral = 0.0;
    double previousInput = 0.0;
};

// One step of the trapezoid rule over `dt` toward input `x`; without an input the integral holds.
inline void StepIntegrator(Integrator& integrator, bool hasInput, double x, double dt) {
    if (hasInput) {
        integrator.integral += (x + integrator.previousInput) * 0.5 * dt;
        integrator.previousInput = x;
    }
    integrator.output = integrator.integral * integrator.params[0];
}

void InstallIntegrator();

}  // namespace mivo

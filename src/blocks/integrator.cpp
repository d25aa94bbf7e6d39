// The integrator: parameters, trapezoid rule, transfer and look.
#include "blocks/integrator.h"

#include "blocks/block_conventions.h"
#include "blocks/linear_link_support.h"
#include "blocks/param_names.h"
#include "model/part_registry.h"
#include "model/run_state.h"

#include <memory>

namespace mivo {

// Keeps the accumulated integral apart from the gain, which is applied only when the output is
// written. Reset has to run before the first step, because it seeds both the integral and the
// previous input that the trapezoid needs.
Integrator::Integrator() {
    blockClass = kClassDynamic;
    stepped = 0;
    paramCount = 2;
    params[0] = 1.0;  // K
    params[1] = 0.0;  // initial condition
}

void Integrator::Draw(const Rect& cell, Canvas& canvas) const { DrawLinkFraction(cell, canvas, "K", "s"); }

std::string Integrator::GetParamName(int index) const { return ParamName(index, {"Коэф.усиления K", "Начал.усл."}); }

void Integrator::Check() { CheckSingleInputRule(*this); }

void Integrator::Reset() {
    integral = params[1];
    previousInput = params[1];
    output = params[1];
}

void Integrator::Tick() {
    const Block* input = FirstInput(*this);
    // With K = 3, an initial condition of 0, an input of 2 and a step of 0.1, the first step adds
    // (2 + 0) * 0.5 * 0.1 = 0.1 and outputs 0.3.
    StepIntegrator(*this, input != nullptr, input ? input->output : 0.0, timeStep);
}

// Coefficients run from s^0 upwards, so {0, 1} is s.
RationalFunction Integrator::GetTransfer(int) const { return LinkTransfer({params[0]}, {0.0L, 1.0L}); }

void InstallIntegrator() {
    InstallPartFactory(kIntegratorCode, []() -> std::unique_ptr<Part> { return std::make_unique<Integrator>(); });
}

}  // namespace mivo

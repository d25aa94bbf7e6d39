// The ideal and real differentiators and the forcing link: parameters, difference schemes, transfers, looks.
#include "blocks/differentiators.h"

#include "blocks/block_conventions.h"
#include "blocks/linear_link_support.h"
#include "blocks/param_names.h"
#include "blocks/step_bound.h"
#include "model/part_registry.h"
#include "model/run_state.h"

#include <cmath>
#include <memory>

namespace mivo {
namespace {

// Turns each input sample into a derivative-based output by comparing it with state kept from the
// previous tick. Reset must clear that state before a run. Each Tick finds the first input and
// hands its output, with the global time step, to an inline Step function that the flat program
// also calls, so both ways of running share the same arithmetic. Check, MaxStep and GetTransfer
// read the same params slots as the steps.
std::string TimeConstantAndGainName(int index) { return ParamName(index, {"Постоян.времени T", "Коэф.усиления K"}); }

}  // namespace

Differentiator::Differentiator() {
    blockClass = kClassDynamic;
    // No step function writes this flag, and the flat program relies on that: it treats these
    // links as steady and reads the flag from the block.
    stepped = 0;
    paramCount = 1;
    params[0] = 1.0;
}

void Differentiator::Draw(const Rect& cell, Canvas& canvas) const { DrawLinkLabel(cell, canvas, "Ks"); }

std::string Differentiator::GetParamName(int index) const { return index == 0 ? "Коэф.усиления K" : std::string(); }

void Differentiator::Check() { CheckSingleInputRule(*this); }

void Differentiator::Reset() {
    // The first tick therefore differentiates a jump from zero: x = 2, dt = 0.01 and K = 1 give
    // 200.
    previousInput = 0.0;
    output = 0.0;
}

void Differentiator::Tick() {
    const Block* input = FirstInput(*this);
    // Returning before the step leaves the remembered input untouched and avoids dereferencing
    // null.
    if (!input) {
        output = 0.0;
        return;
    }
    StepDifferentiator(*this, input->output, timeStep);
}

// Coefficients run from the lowest power of s upwards, so {0, K} over {1} is K s.
RationalFunction Differentiator::GetTransfer(int) const { return LinkTransfer({0.0L, params[0]}, {1.0L}); }

RealDifferentiator::RealDifferentiator() {
    blockClass = kClassDynamic;
    stepped = 0;
    paramCount = 2;
    params[0] = 1.0;  // T
    params[1] = 1.0;  // K
}

void RealDifferentiator::Draw(const Rect& cell, Canvas& canvas) const { DrawLinkFraction(cell, canvas, "Ks", "sT+1"); }

std::string RealDifferentiator::GetParamName(int index) const { return TimeConstantAndGainName(index); }

void RealDifferentiator::Check() {
    // The input rule is tested only once T and K have passed.
    if (CheckLagParameters(params[0], params[1])) CheckSingleInputRule(*this);
}

void RealDifferentiator::Reset() {
    // Both values must be cleared together, since the output is their difference over dt; a
    // leftover in one would show as a spike on the first tick.
    filtered = 0.0;
    previousFiltered = 0.0;
    output = 0.0;
}

void RealDifferentiator::Tick() {
    const Block* input = FirstInput(*this);
    if (!input) {
        output = 0.0;
        return;
    }
    StepRealDifferentiator(*this, input->output, timeStep);
}

// At this bound the filter factor dt / T is 0.1, well below its clamp at 1.
double RealDifferentiator::MaxStep() const { return StepBound(0.1 * params[0]); }

RationalFunction RealDifferentiator::GetTransfer(int) const {
    return LinkTransfer({0.0L, params[1]}, {1.0L, params[0]});
}

ForcingLink::ForcingLink() {
    blockClass = kClassStaticLinear;
    stepped = 0;
    paramCount = 2;
    params[0] = 1.0;  // T
    params[1] = 1.0;  // K
}

void ForcingLink::Draw(const Rect& cell, Canvas& canvas) const { DrawLinkLabel(cell, canvas, "форс."); }

std::string ForcingLink::GetParamName(int index) const { return TimeConstantAndGainName(index); }

void ForcingLink::Check() { CheckSingleInputRule(*this); }

// With T = K = 1 and dt = 0.1, a first input of 1 gives (10 + 1) x 1 = 11.
void ForcingLink::Reset() { previousInput = 0.0; }

void ForcingLink::Tick() {
    const Block* input = FirstInput(*this);
    if (!input) {
        output = 0.0;
        return;
    }
    StepForcingLink(*this, input->output, timeStep);
}

// Check does not restrict T here, so it may be negative: T = -0.5 still gives 0.05.
double ForcingLink::MaxStep() const { return StepBound(0.1 * std::fabs(params[0])); }

RationalFunction ForcingLink::GetTransfer(int) const {
    // The cast makes the product T K in Real; T = 0.5 and K = 4 give 4 + 2s.
    return LinkTransfer({params[1], static_cast<Real>(params[0]) * params[1]}, {1.0L});
}

void InstallDifferentiators() {
    // The stated return type converts the derived pointer to the Part pointer.
    InstallPartFactory(kDifferentiatorCode,
                       []() -> std::unique_ptr<Part> { return std::make_unique<Differentiator>(); });
    InstallPartFactory(kForcingLinkCode, []() -> std::unique_ptr<Part> { return std::make_unique<ForcingLink>(); });
    InstallPartFactory(kRealDifferentiatorCode,
                       []() -> std::unique_ptr<Part> { return std::make_unique<RealDifferentiator>(); });
}

}  // namespace mivo

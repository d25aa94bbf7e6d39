// Templates of the linear links: proportional, integrator, differentiators, forcing, aperiodic and
// oscillatory links. The delay link has none: its delay cannot be written as a gain.
#include "codegen/templates/block_templates.h"
#include "codegen/templates/template_support.h"
#include "model/type_codes.h"

#include <cmath>

namespace mivo {

namespace {

// Writes the difference equations of the linear links as assignments and arithmetic on the block
// variable, with the input in %1. The lookup at the end pairs a type code with a body and a
// variable identifier, and GenerateSingleInput runs that body once the input is ready.
// Coefficients are worked out here from the parameters and the tick, so the controller holds plain
// numbers that fit that tick alone. Declared states carry values between ticks and must be read
// before they are overwritten.
void Proportional(const ParamBlock& b, CodeEmitter& out, GenerationState& state) {
    out.Assign("", "%1");
    out.Multiply("", Coefficient(b.params[0], state));
}

// K scales the integral, which starts at the initial condition, as the block computes it.
void Integrator(const ParamBlock& b, CodeEmitter& out, GenerationState& state) {
    const double K = b.params[0];
    out.DeclareState("Sum", b.params[1]);
    out.DeclareState("Old", b.params[1]);
    out.Assign("", "%1");
    out.Add("", "Old");
    // Trapezoid rule: with a tick of 0.01, an old input of 1 and a new one of 3, Sum grows by 4 *
    // 0.005 = 0.02.
    out.Multiply("", Coefficient(out.Tick() * 0.5, state));
    out.Add("Sum", "");
    out.Assign("", "Sum");
    // K is applied to the copy in the block variable, so Sum stays unscaled.
    if (K != 1) out.Multiply("", Coefficient(K, state));
    out.Assign("Old", "%1");
}

// Output is the input's change times K / tick: K = 2, tick 0.01 and a change of 0.5 give 100. Old
// starts at 0, so a nonzero first input counts as a jump.
void Differentiator(const ParamBlock& b, CodeEmitter& out, GenerationState& state) {
    out.DeclareState("Old", 0);
    out.Assign("", "%1");
    out.Subtract("", "Old");
    out.Assign("Old", "%1");
    out.Multiply("", Coefficient(b.params[0] / out.Tick(), state));
}

void Forcing(const ParamBlock& b, CodeEmitter& out, GenerationState& state) {
    out.DeclareState("Old", 0);
    out.Assign("", "%1");
    out.Subtract("", "Old");
    out.Multiply("", Coefficient(b.params[0] * b.params[1] / out.Tick(), state));
    out.Assign("Old", "%1");
    // Old serves as scratch for the proportional part, which saves a temporary, and must get the
    // raw input back afterwards.
    out.Multiply("Old", Coefficient(b.params[1], state));
    out.Add("", "Old");
    out.Assign("Old", "%1");
}

void RealDifferentiator(const ParamBlock& b, CodeEmitter& out, GenerationState& state) {
    const double dt = out.Tick();
    out.DeclareState("Old", 0);
    out.DeclareState("xx", 0);
    out.Assign("", "%1");
    // The lag runs only when the tick is below the time constant; otherwise the input passes
    // unfiltered. xx keeps the filtered value and Old the previous one, so the difference is taken
    // after filtering.
    if (dt < b.params[0]) {
        out.Subtract("", "xx");
        out.Multiply("", Coefficient(dt / b.params[0], state));
        out.Add("", "xx");
    }
    out.Assign("xx", "");
    out.Subtract("", "Old");
    out.Multiply("", Coefficient(b.params[1] / dt, state));
    out.Assign("Old", "xx");
}

void Aperiodic(const ParamBlock& b, CodeEmitter& out, GenerationState& state) {
    const double T = b.params[0], K = b.params[1], y0 = b.params[2];
    // This branch also keeps a zero T out of the division below, and the ratio tick / T at 1 or
    // less.
    if (T < out.Tick()) {
        out.Assign("", "%1");
    } else {
        // The state starts at y0 / K, which a zero gain leaves undefined.
        if (std::fabs(K) < 1e-9) return state.Fail("Недопустимое значение параметра!");
        out.DeclareState("Old", y0 / K);
        out.Assign("", "%1");
        out.Subtract("", "Old");
        out.Multiply("", Coefficient(out.Tick() / T, state));
        out.Add("", "Old");
        out.Assign("Old", "");
    }
    if (std::fabs(K - 1) > 1e-5) out.Multiply("", Coefficient(K, state));
}

void Oscillatory(const ParamBlock& b, CodeEmitter& out, GenerationState& state) {
    const double T = b.params[0], damping = b.params[1], dt = out.Tick();
    out.DeclareState("Old", 0);
    out.DeclareState("Sum", 0);
    out.Assign("", "%1");
    out.Subtract("", "Old");
    // A zero T or damping makes this quotient infinite, and Coefficient then fails the generation.
    out.Multiply("", Coefficient(dt / (2 * damping * T), state));
    out.Add("Sum", "");
    out.Assign("", "Sum");
    const double c = 2 * damping * dt / T;
    if (c < 1) {
        out.Subtract("", "Old");
        out.Multiply("", Coefficient(c, state));
        out.Add("", "Old");
    }
    // Old is the feedback for the next tick, so it is stored before the gain is applied.
    out.Assign("Old", "");
    out.Multiply("", Coefficient(b.params[2], state));
}

// The body is a template argument, so the lambdas below capture nothing and convert to the plain
// function pointer BlockTemplate.
template <SingleInputBody body>
std::string Generate(Block& block, GenerationState& state, const char* identifier) {
    return GenerateSingleInput(block, state, identifier, body);
}

}  // namespace

BlockTemplate FindLinearTemplate(TypeCode code) {
    switch (code) {
    case kProportionalCode: return [](Block& b, GenerationState& s) { return Generate<Proportional>(b, s, "Propor"); };
    case kIntegratorCode: return [](Block& b, GenerationState& s) { return Generate<Integrator>(b, s, "Integrator"); };
    case kDifferentiatorCode:
        return [](Block& b, GenerationState& s) { return Generate<Differentiator>(b, s, "Diff"); };
    case kForcingLinkCode: return [](Block& b, GenerationState& s) { return Generate<Forcing>(b, s, "Force"); };
    case kAperiodicCode: return [](Block& b, GenerationState& s) { return Generate<Aperiodic>(b, s, "Inertion"); };
    case kOscillatoryCode: return [](Block& b, GenerationState& s) { return Generate<Oscillatory>(b, s, "Vibro"); };
    case kRealDifferentiatorCode:
        return [](Block& b, GenerationState& s) { return Generate<RealDifferentiator>(b, s, "RealDiff"); };
    default: return nullptr;
    }
}

}  // namespace mivo

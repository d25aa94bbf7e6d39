// Templates of the static nonlinearities, the relays, the backlash, the one-shot and 1/x.
#include "codegen/templates/block_templates.h"
#include "codegen/templates/template_support.h"
#include "model/type_codes.h"

#include <optional>

namespace mivo {

namespace {

// Writes the nonlinear blocks as nested comparisons around assignments to the block variable.
// FindNonlinearTemplate picks a body by type code, and GenerateSingleInput calls it with the input
// already in %1. The dead zone and limit helpers rework the block variable in place, so they can
// be chained after it has been loaded. Relays with hysteresis and the one-shot keep a declared
// state between ticks, while the backlash uses its own output. Each IfCompare needs its EndIf,
// innermost first.
void DeadZoneStatements(double d, CodeEmitter& out, GenerationState& state) {
    // The zone is cut out and the rest shifted to meet at zero: with d = 2, an input of 5 gives 3,
    // -5 gives -3 and 1 gives 0.
    out.IfCompare("", ">", Coefficient(d, state));
    out.Subtract("", Coefficient(d, state));
    out.Else();
    out.IfCompare("", "<", Coefficient(-d, state));
    out.Add("", Coefficient(d, state));
    out.Else();
    out.Assign("", "0");
    out.EndIf();
    out.EndIf();
}

// Clamps the block variable: with limits 5 and -3, 7 becomes 5, -4 becomes -3 and 2 stays. The
// lower limit is tested only when the upper one did not act.
void LimitStatements(double upper, double lower, CodeEmitter& out, GenerationState& state) {
    out.IfCompare("", ">", Coefficient(upper, state));
    out.Assign("", Coefficient(upper, state));
    out.Else();
    out.IfCompare("", "<", Coefficient(lower, state));
    out.Assign("", Coefficient(lower, state));
    out.EndIf();
    out.EndIf();
}

void DeadZone(const ParamBlock& b, CodeEmitter& out, GenerationState& state) {
    out.Assign("", "%1");
    DeadZoneStatements(b.params[0], out, state);
}

void Limit(const ParamBlock& b, CodeEmitter& out, GenerationState& state) {
    out.Assign("", "%1");
    LimitStatements(b.params[0], b.params[1], out, state);
}

// The limits apply to the value already reduced by the dead zone: with d = 1 and an upper limit of
// 3, an input of 3.5 gives 2.5 and 5 gives 3. The other order would never exceed 2.
void DeadZoneLimit(const ParamBlock& b, CodeEmitter& out, GenerationState& state) {
    out.Assign("", "%1");
    DeadZoneStatements(b.params[0], out, state);
    LimitStatements(b.params[1], b.params[2], out, state);
}

// An input equal to the threshold params[2] already gives the on value params[0].
void Relay2(const ParamBlock& b, CodeEmitter& out, GenerationState& state) {
    out.IfCompare("%1", ">=", Coefficient(b.params[2], state));
    out.Assign("", Coefficient(b.params[0], state));
    out.Else();
    out.Assign("", Coefficient(b.params[1], state));
    out.EndIf();
}

// Switches on at params[2] and off at params[3]. With 5 and 3, an input of 4 keeps whatever state
// the relay had.
void Relay2Hysteresis(const ParamBlock& b, CodeEmitter& out, GenerationState& state) {
    out.DeclareState("OnOff", 0);
    out.IfCompare("OnOff", "<>", "0", true);
    out.IfCompare("%1", "<=", Coefficient(b.params[3], state));
    out.Assign("OnOff", "0");
    out.EndIf();
    out.Else();
    out.IfCompare("%1", ">=", Coefficient(b.params[2], state));
    out.Assign("OnOff", "1");
    out.EndIf();
    out.EndIf();
    // The output is chosen after the state update, so a switch shows in the same tick.
    out.IfCompare("OnOff", "<>", "0");
    out.Assign("", Coefficient(b.params[0], state));
    out.Else();
    out.Assign("", Coefficient(b.params[1], state));
    out.EndIf();
}

// The lower threshold params[3] is tested first. With thresholds 2 and -2, an input of -2 gives 0
// and an input of 2 gives params[0].
void Relay3(const ParamBlock& b, CodeEmitter& out, GenerationState& state) {
    out.IfCompare("%1", "<", Coefficient(b.params[3], state));
    out.Assign("", Coefficient(b.params[1], state));
    out.Else();
    out.IfCompare("%1", "<", Coefficient(b.params[2], state));
    out.Assign("", "0");
    out.Else();
    out.Assign("", Coefficient(b.params[0], state));
    out.EndIf();
    out.EndIf();
}

// OnOff 0: output -A, 1: output 0, 2: output A.
void Relay3Hysteresis(const ParamBlock& b, CodeEmitter& out, GenerationState& state) {
    // With h = 1, X1 = 5 and X2 = -5, the relay goes to A above 5 and leaves it below 4; it goes
    // to -A below -5 and leaves it above -4.
    const double A = b.params[0], h = b.params[1], X1 = b.params[2], X2 = b.params[3];
    out.DeclareState("OnOff", 1);
    // The three states form one nested chain, so a state assigned in this tick is not tested again
    // before the output is chosen.
    out.IfCompare("OnOff", "=", "0", true);
    // The far threshold comes first, so a large jump takes the relay from -A straight to A in one
    // tick.
    out.IfCompare("%1", ">", Coefficient(X1, state));
    out.Assign("OnOff", "2");
    out.Else();
    out.IfCompare("%1", ">", Coefficient(X2 + h, state));
    out.Assign("OnOff", "1");
    out.EndIf();
    out.EndIf();
    out.Else();
    out.IfCompare("OnOff", "=", "1", true);
    out.IfCompare("%1", "<", Coefficient(X2, state));
    out.Assign("OnOff", "0");
    out.Else();
    out.IfCompare("%1", ">", Coefficient(X1, state));
    out.Assign("OnOff", "2");
    out.EndIf();
    out.EndIf();
    out.Else();
    // Mirror of state 0: a fall below X2 is tested before the step back to the middle.
    out.IfCompare("%1", "<", Coefficient(X2, state));
    out.Assign("OnOff", "0");
    out.Else();
    out.IfCompare("%1", "<", Coefficient(X1 - h, state));
    out.Assign("OnOff", "1");
    out.EndIf();
    out.EndIf();
    out.EndIf();
    out.EndIf();
    out.IfCompare("OnOff", "=", "0");
    out.Assign("", Coefficient(-A, state));
    out.Else();
    out.IfCompare("OnOff", "=", "1");
    out.Assign("", "0");
    out.Else();
    out.Assign("", Coefficient(A, state));
    out.EndIf();
    out.EndIf();
}

// The block variable itself holds the state.
void Backlash(const ParamBlock& b, CodeEmitter& out, GenerationState& state) {
    const std::string width = Coefficient(b.params[0], state);
    out.ReserveTemporaries(1);
    // Z1 holds the edge of the play, first above and then below the output. With width 1 and
    // output 4, an input of 6 pulls it to 5, an input of 2 to 3, and 4.5 leaves it at 4.
    out.Assign("Z1", "");
    out.Add("Z1", width);
    out.IfCompare("%1", ">", "Z1", true);
    out.Assign("", "%1");
    out.Subtract("", width);
    out.Else();
    out.Assign("Z1", "");
    out.Subtract("Z1", width);
    out.IfCompare("%1", "<", "Z1", true);
    out.Assign("", "%1");
    out.Add("", width);
    out.EndIf();
    out.EndIf();
}

// The ticks a pulse lasts after the tick that starts it, found as the block finds them: it lowers the
// remaining time by the step in double precision and pulses while that stays positive. The controller
// counts these ticks down, because the same countdown of time in single precision would end a pulse of
// a whole number of steps a tick late or early. A single-precision count goes no higher than 2^24 (its
// literal is exact up to 100000 and has six digits above).
std::optional<double> PulseTicks(double pulseTime, double dt) {
    constexpr double kMaxTicks = 1 << 24;
    double ticks = 0;
    // A pulse of 1 with a step of 0.25 leaves 0.75, 0.5 and 0.25, so 3 ticks. A pulse no longer
    // than one step gives 0. The cap also ends the loop when a zero step would never lower the
    // remainder.
    for (double remaining = pulseTime - dt; remaining > 0; remaining -= dt)
        if (++ticks > kMaxTicks) return std::nullopt;
    return ticks;
}

// "LastTime" holds the ticks left of the pulse; it stops at 0 so that no count runs out of range.
void OneShot(const ParamBlock& b, CodeEmitter& out, GenerationState& state) {
    const std::optional<double> ticks = PulseTicks(b.params[0], out.Tick());
    if (!ticks) return state.Fail("Недопустимое значение параметра!");
    out.DeclareState("LastTime", 0);
    // While ticks remain the input is not looked at, so a running pulse is neither restarted nor
    // extended. Afterwards an input still above params[3] starts the next one.
    out.IfCompare("LastTime", ">", "0");
    out.Assign("", Coefficient(b.params[2], state));
    out.Subtract("LastTime", "1");
    out.Else();
    out.IfCompare("%1", ">", Coefficient(b.params[3], state));
    out.Assign("LastTime", Coefficient(*ticks, state));
    out.Else();
    out.Assign("", Coefficient(b.params[1], state));
    out.EndIf();
    out.EndIf();
}

// Guarded as the block computes it: 0 where |x| < 1e-5.
void Reciprocal(const ParamBlock&, CodeEmitter& out, GenerationState& state) {
    out.ReserveTemporaries(1);
    out.Assign("Z1", "%1");
    // Preset for the band around zero, which neither branch below touches. An input of 0.5 gives
    // 2, and 0 keeps this 0.
    out.Assign("", "0");
    out.IfCompare("Z1", ">=", Coefficient(1e-5, state), true);
    out.Assign("", "1");
    out.Divide("", "Z1");
    out.Else();
    out.IfCompare("Z1", "<=", Coefficient(-1e-5, state));
    out.Assign("", "1");
    out.Divide("", "Z1");
    out.EndIf();
    out.EndIf();
}

// Wraps a body with its frame; the body is fixed at compile time, so the table entries need no
// captured data.
template <SingleInputBody body>
std::string Generate(Block& block, GenerationState& state, const char* identifier) {
    return GenerateSingleInput(block, state, identifier, body);
}

}  // namespace

// Null for a code outside this family lets FindBlockTemplate go on to the next one.
BlockTemplate FindNonlinearTemplate(TypeCode code) {
    switch (code) {
    case kDeadZoneCode: return [](Block& b, GenerationState& s) { return Generate<DeadZone>(b, s, "DeadZone"); };
    case kLimitCode: return [](Block& b, GenerationState& s) { return Generate<Limit>(b, s, "Limit"); };
    case kDeadZoneLimitCode:
        return [](Block& b, GenerationState& s) { return Generate<DeadZoneLimit>(b, s, "DeadZoneLimit"); };
    case kRelay2Code: return [](Block& b, GenerationState& s) { return Generate<Relay2>(b, s, "Rele2State"); };
    case kRelay2HysteresisCode:
        return [](Block& b, GenerationState& s) { return Generate<Relay2Hysteresis>(b, s, "Rele2StateG"); };
    case kRelay3Code: return [](Block& b, GenerationState& s) { return Generate<Relay3>(b, s, "Rele3State"); };
    case kRelay3HysteresisCode:
        return [](Block& b, GenerationState& s) { return Generate<Relay3Hysteresis>(b, s, "Rele3StateG"); };
    case kBacklashCode: return [](Block& b, GenerationState& s) { return Generate<Backlash>(b, s, "Luft"); };
    case kReciprocalCode: return [](Block& b, GenerationState& s) { return Generate<Reciprocal>(b, s, "OneDivX"); };
    case kOneShotCode: return [](Block& b, GenerationState& s) { return Generate<OneShot>(b, s, "BlockGen"); };
    default: return nullptr;
    }
}

}  // namespace mivo

// The unit pulse: parameters, check, tick and look.
#include "blocks/unit_pulse.h"

#include "blocks/block_conventions.h"
#include "blocks/generator_look.h"
#include "blocks/param_names.h"
#include "blocks/step_bound.h"
#include "model/part_registry.h"
#include "model/run_state.h"

#include <memory>

namespace mivo {

// Produces a signal that holds the amplitude between two times and is zero outside them. The
// parameters set here drive the rest: Check refuses a start later than the end before it tries the
// source rule, Tick hands the model time to StepUnitPulse, and MaxStep derives a limit from the
// pulse length. Parts of this kind come from the factory that InstallUnitPulse registers.
UnitPulse::UnitPulse() {
    paramCount = 3;
    params = {1.0, 2.0, 1.0, 0.0};
}

void UnitPulse::Draw(const Rect& cell, Canvas& canvas) const {
    DrawGeneratorBody(cell, canvas);
    const Point c = cell.Centre();
    const Point pulse[] = {{c.x - 10, c.y + 5}, {c.x - 5, c.y + 5}, {c.x - 5, c.y - 10},
                           {c.x + 5, c.y - 10}, {c.x + 5, c.y + 5}, {c.x + 10, c.y + 5}};
    canvas.Polyline(pulse);
}

std::string UnitPulse::GetParamName(int index) const {
    return ParamName(index, {"Время начала t1", "Время конца t2", "Амплитуда A"});
}

void UnitPulse::Check() {
    // Written as the acceptable case, so that NaN times are refused too.
    if (CheckParameter(params[0] <= params[1])) CheckSourceRule(*this);
}

void UnitPulse::Tick() { StepUnitPulse(*this, modelTime); }

// With the constructor's times 1 and 2 the argument is 0.2 * (2 - 1) = 0.2.
double UnitPulse::MaxStep() const { return StepBound(0.2 * (params[1] - params[0])); }

void InstallUnitPulse() {
    InstallPartFactory(kUnitPulseCode, []() -> std::unique_ptr<Part> { return std::make_unique<UnitPulse>(); });
}

}  // namespace mivo

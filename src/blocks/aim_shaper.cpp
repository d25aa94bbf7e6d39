// The AIM shaper: parameters, check, sampling and look.
#include "blocks/aim_shaper.h"

#include "blocks/block_conventions.h"
#include "blocks/green_block_look.h"
#include "blocks/param_names.h"
#include "blocks/step_bound.h"
#include "model/part_registry.h"
#include "model/run_state.h"

#include <cmath>
#include <memory>

namespace mivo {
namespace {

// The phase adds up steps, whose rounding would otherwise let a sample slip to the following step.
constexpr double kPhaseSlack = 1e-9;

}  // namespace

AimShaper::AimShaper() {
    paramCount = 2;
    params[0] = 0.1;
    params[1] = 1.0;
}

void AimShaper::Draw(const Rect& cell, Canvas& canvas) const {
    DrawGreenBlock(cell, canvas, "АИМ", cell.Centre(), 14, Rgb(254, 255, 255));
}

std::string AimShaper::GetParamName(int index) const {
    return ParamName(index, {"Период импульсов T", "Скважность Q"});
}

void AimShaper::Check() {
    const double period = params[0], ratio = params[1];
    if (!CheckParameter(period >= 1e-9 && ratio >= 1.0)) return;
    CheckSingleInputRule(*this);
}

void AimShaper::Reset() {
    output = 0.0;
    phase = params[0];
}

void AimShaper::Tick() {
    const double period = params[0], hold = params[0] / params[1];
    const double slack = kPhaseSlack * timeStep;
    if (phase >= period - slack) {
        const Block* input = FirstInput(*this);
        output = input ? input->output : 0.0;
        phase -= period;
        // A step longer than the period passes whole periods at once.
        if (phase >= period) phase = std::fmod(phase, period);
        if (!(phase >= 0.0 && phase < period)) phase = 0.0;
    }
    if (phase >= hold - slack) output = 0.0;
    phase += timeStep;
}

double AimShaper::MaxStep() const { return StepBound(params[0] * params[1] * 0.5); }

void InstallAimShaper() {
    InstallPartFactory(kAimShaperCode, []() -> std::unique_ptr<Part> { return std::make_unique<AimShaper>(); });
}

}  // namespace mivo

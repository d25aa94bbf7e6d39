// The one-shot: parameters, check, tick and look.
#include "blocks/one_shot.h"

#include "blocks/block_conventions.h"
#include "blocks/block_look.h"
#include "blocks/param_names.h"
#include "blocks/step_bound.h"
#include "model/part_registry.h"
#include "model/run_state.h"

#include <memory>

namespace mivo {

// Turns an input above a threshold into a pulse of set length. Reset clears the output and the
// countdown, and Tick picks the level and counts remaining down by timeStep. The four defaults,
// the captions in GetParamName and the unpacking in Tick share one parameter order and must change
// together.
OneShot::OneShot() {
    paramCount = 4;
    params = {1.0, 0.0, 1.0, 0.0};
}

void OneShot::Draw(const Rect& cell, Canvas& canvas) const {
    canvas.SetPen(kBlack, 1);
    canvas.SetBrush(BodyFill(kBlockGreen));
    canvas.Rectangle(BodyRect(cell));
    canvas.SetPen(LabelColour(kWhite, kBlockGreen), 1);
    DrawCentredLabel(canvas, cell.Centre(), "ЖМ", 14);
}

std::string OneShot::GetParamName(int index) const {
    return ParamName(index, {"Время импульса", "Уровень нуля", "Уровень единицы", "Порог срабатывания"});
}

void OneShot::Check() { CheckSingleInputRule(*this); }

void OneShot::Reset() {
    output = 0.0;
    remaining = 0.0;
}

void OneShot::Tick() {
    const double pulseTime = params[0], zeroLevel = params[1], oneLevel = params[2], threshold = params[3];
    if (remaining > 0.0) {
        output = oneLevel;
    } else if (const Block* input = FirstInput(*this)) {
        // The level is tested, not an edge: an input still high when a pulse runs out starts the
        // next one, and the one level continues without a gap.
        if (input->output > threshold) remaining = pulseTime;  // the output follows at the next step
        else output = zeroLevel;
    }
    // The starting step is counted too: a pulse time of 2 with a step of 0.125 leaves 1.875, hence
    // 15 ticks at the one level.
    remaining -= timeStep;
}

double OneShot::MaxStep() const { return StepBound(0.1 * params[0]); }

void InstallOneShot() {
    InstallPartFactory(kOneShotCode, []() -> std::unique_ptr<Part> { return std::make_unique<OneShot>(); });
}

}  // namespace mivo

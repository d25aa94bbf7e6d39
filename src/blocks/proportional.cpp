// The proportional link: parameter, check, tick and look.
#include "blocks/proportional.h"

#include "blocks/block_conventions.h"
#include "blocks/block_look.h"
#include "model/part_registry.h"

#include <memory>

namespace mivo {

// With K at 1 a new link passes its input through unchanged until the parameter is edited.
Proportional::Proportional() {
    paramCount = 1;
    params[0] = 1.0;
}

void Proportional::Draw(const Rect& cell, Canvas& canvas) const {
    canvas.SetPen(kBlack, 1);
    canvas.SetBrush(BodyFill(kBlockYellow));
    canvas.Rectangle(BodyRect(cell));
    canvas.SetPen(LabelColour(kBlack, kBlockYellow), 1);
    DrawCentredLabel(canvas, cell.Centre(), "K");
}

std::string Proportional::GetParamName(int index) const { return index == 0 ? "Коэф.усиления K" : std::string(); }

void Proportional::Check() { CheckSingleInputRule(*this); }

void Proportional::Tick() {
    const Block* input = FirstInput(*this);
    if (!input) {
        output = 0.0;  // `stepped` keeps what it had
        return;
    }
    // K is read from params on each tick, so an edit takes effect at the next step; with K = 2.5
    // and an input of 4 the output becomes 10.
    StepProportional(*this, input->output, input->stepped, params[0]);
}

// The side is ignored because the same gain applies whichever side is asked about.
RationalFunction Proportional::GetTransfer(int) const { return ConstantFraction(params[0]); }

void InstallProportional() {
    InstallPartFactory(kProportionalCode, []() -> std::unique_ptr<Part> { return std::make_unique<Proportional>(); });
}

}  // namespace mivo

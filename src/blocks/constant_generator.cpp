// The constant generator: parameters, check, reset and look.
#include "blocks/constant_generator.h"

#include "blocks/block_conventions.h"
#include "blocks/block_look.h"
#include "model/part_registry.h"

#include <memory>

namespace mivo {

ConstantGenerator::ConstantGenerator() {
    paramCount = 1;
    params[0] = 1.0;
}

void ConstantGenerator::Draw(const Rect& cell, Canvas& canvas) const {
    canvas.SetPen(kBlack, 1);
    canvas.SetBrush(BodyFill(kBlockYellow));
    canvas.Ellipse(cell);
    canvas.SetPen(LabelColour(kBlack, kBlockYellow), 1);
    DrawCentredLabel(canvas, cell.Centre(), "K");
}

std::string ConstantGenerator::GetParamName(int index) const {
    // K is the only parameter, so other indexes get an empty name.
    return index == 0 ? "Величина воздействия K" : std::string();
}

// The returned result can be dropped because a failed check has already set `errorCode`.
void ConstantGenerator::Check() { CheckSourceRule(*this); }

// The class has no Tick of its own, so this assignment is what gives the output its value; without
// it, the edited K would not reach the blocks that read it.
void ConstantGenerator::Reset() { output = params[0]; }

void InstallConstantGenerator() {
    InstallPartFactory(kConstantGeneratorCode,
                       []() -> std::unique_ptr<Part> { return std::make_unique<ConstantGenerator>(); });
}

}  // namespace mivo

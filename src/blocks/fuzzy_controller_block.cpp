// The fuzzy controller block: its payload, its wiring check and one inference per step.
#include "blocks/fuzzy_controller_block.h"

#include "blocks/green_block_look.h"
#include "fuzzy/controller_payload.h"
#include "fuzzy/inference.h"
#include "model/error_state.h"
#include "model/part_registry.h"

#include <memory>

namespace mivo {
namespace {

// Each step copies the side inputs into the variables of the rule base, runs one inference and
// passes one variable's value on as the block's output. Drawing, saving and loading work on the
// block alone, while the check compares the output variable's index with the side through which
// the output leaves.
constexpr int kFuzzyLabelPixels = 10;

}  // namespace

FuzzyController::FuzzyController() : model(DefaultControllerModel()) { stepped = 1; }

void FuzzyController::Draw(const Rect& cell, Canvas& canvas) const {
    DrawGreenBlock(cell, canvas, "fuzzy", cell.Centre(), kFuzzyLabelPixels);
}

void FuzzyController::Save(ByteWriter& out) const { WriteControllerPayload(out, model, outputVariable); }

void FuzzyController::Load(ByteReader& in) {
    if (!ReadControllerPayload(in, model, outputVariable).ok()) in.Fail();
}

void FuzzyController::Check() {
    if (outputSide != outputVariable) errorCode = kErrorFuzzyWiring;
}

void FuzzyController::Tick() {
    bool outputNamed = false;
    // Variable i belongs to side i, so the second bound keeps `inputs[i]` in range when the model
    // holds more variables than a block has sides.
    for (std::size_t i = 0; i < model.variables.size() && i < static_cast<std::size_t>(kSideCount); ++i) {
        FuzzyVariable& variable = model.variables[i];
        if (variable.name.empty()) continue;
        variable.value = inputs[i] ? inputs[i]->output : 0.0;
        if (i == outputVariable) outputNamed = true;
    }
    Infer(model);
    // The flag shows that the index was met among the named variables, so the lookup stays in
    // range; otherwise the output keeps its previous value.
    if (outputNamed) output = model.variables[outputVariable].value;
}

void InstallFuzzyController() {
    InstallPartFactory(kFuzzyControllerCode,
                       []() -> std::unique_ptr<Part> { return std::make_unique<FuzzyController>(); });
}

}  // namespace mivo

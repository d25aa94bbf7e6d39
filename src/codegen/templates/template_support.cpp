// The single-input frame and the coefficients of the templates.
#include "codegen/templates/template_support.h"

#include "model/number_text.h"

namespace mivo {

std::string Coefficient(double value, GenerationState& state) {
    std::string text = FormatNumber(value);
    if (text.empty()) {
        // An empty operand would stand for the block's own variable.
        state.Fail("Недопустимое значение параметра!");
        return "0";
    }
    return text;
}

std::string GenerateSingleInput(Block& block, GenerationState& state, const char* identifier, SingleInputBody body) {
    if (!GenerateInput(block, state)) return VariableName(block, identifier, state);
    CodeEmitter& out = state.emitter;
    const std::string name = out.NewVariable(identifier);
    body(Params(block), out, state);
    return name;
}

}  // namespace mivo

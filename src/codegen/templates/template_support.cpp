// The single-input frame and the coefficients of the templates.
#include "codegen/templates/template_support.h"

#include "model/number_text.h"

#include <cmath>

namespace mivo {

std::string Coefficient(double value, GenerationState& state) {
    if (!std::isfinite(value)) {
        // No target language reads "NAN" or "INF" as a number.
        state.Fail("Недопустимое значение параметра!");
        return "0";
    }
    return FormatNumber(value);
}

std::string GenerateSingleInput(Block& block, GenerationState& state, const char* identifier, SingleInputBody body) {
    if (!GenerateInput(block, state)) return VariableName(block, identifier, state);
    CodeEmitter& out = state.emitter;
    const std::string name = out.NewVariable(identifier);
    body(Params(block), out, state);
    return name;
}

}  // namespace mivo

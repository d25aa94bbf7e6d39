// Helpers of the block templates: parameters, coefficients as text, and the single-input frame.
#pragma once

#include "codegen/block_code.h"
#include "codegen/code_emitter.h"
#include "codegen/generation_state.h"
#include "model/part.h"

#include <string>

namespace mivo {

// The parameters of a parameter block (every templated type but the macro block is one).
inline const ParamBlock& Params(const Block& block) { return static_cast<const ParamBlock&>(block); }

// A coefficient computed at generation time; a value no number can write fails the generation.
std::string Coefficient(double value, GenerationState& state);

// The template's own statements once the producer's name is in "%1" and the variable is new.
using SingleInputBody = void (*)(const ParamBlock& block, CodeEmitter& out, GenerationState& state);

// The single-input scheme around `body`.
std::string GenerateSingleInput(Block& block, GenerationState& state, const char* identifier, SingleInputBody body);

}  // namespace mivo

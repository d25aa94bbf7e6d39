// The protocol by which a block generates its part of the controller: producers first, then its own
// variable and statements.
#pragma once

#include <string>
#include <string_view>

namespace mivo {

class Block;
struct GenerationState;

// Generates `block` (and what it reads) unless already done in this pass; returns the text that
// carries its output.
std::string GenerateCode(Block& block, GenerationState& state);

// For single-input blocks: false when the block is already generated or is an input point. Otherwise
// marks it, generates the producer of its first connected side into "%1" ("0" when no side is
// connected) and gives the block its variable number; true unless that failed.
bool GenerateInput(Block& block, GenerationState& state);

// "Input" + n for an input point, else identifier + codeVar.
std::string VariableName(const Block& block, std::string_view identifier, const GenerationState& state);

// True (and the block marked and numbered) when a block without inputs still has to be generated.
bool BeginSource(Block& block, GenerationState& state);

// The message of a block type that cannot be generated.
std::string NoCodeMessage(const Block& block);

}  // namespace mivo

// Dispatch of GenerateCode to the template of the block's type, and the steps templates share.
#include "codegen/block_code.h"

#include "codegen/generation_state.h"
#include "codegen/templates/block_templates.h"
#include "model/error_state.h"
#include "model/part.h"

namespace mivo {

std::string NoCodeMessage(const Block& block) { return "Блок \"" + block.GetName() + "\" не генерирует кода!"; }

std::string VariableName(const Block& block, std::string_view identifier, const GenerationState& state) {
    const int n = state.InputNumber(block);
    if (n >= 0) return "Input" + std::to_string(n);
    return std::string(identifier) + std::to_string(block.codeVar);
}

std::string GenerateCode(Block& block, GenerationState& state) {
    // Unconnected lines carry 0; the zero source is no cell's block and has no variable.
    if (&block == state.zeroSource) return "0";
    if (const BlockTemplate generate = FindBlockTemplate(block.typeCode)) return generate(block, state);
    const int n = state.InputNumber(block);
    if (n >= 0) return "Input" + std::to_string(n);
    state.Fail(NoCodeMessage(block));
    return {};
}

bool GenerateInput(Block& block, GenerationState& state) {
    if (block.mark || state.InputNumber(block) >= 0) return false;
    block.mark = 1;
    bool generated = true;
    state.emitter.operandSlots[1] = "0";  // an unconnected input reads 0, never another block's name
    for (Block* producer : block.inputs) {
        if (!producer) continue;
        state.emitter.operandSlots[1] = GenerateCode(*producer, state);
        generated = errorCode == 0;
        break;
    }
    block.codeVar = state.emitter.varCounter;
    return generated;
}

bool BeginSource(Block& block, GenerationState& state) {
    if (block.mark || state.InputNumber(block) >= 0) return false;
    block.mark = 1;
    block.codeVar = state.emitter.varCounter;
    return true;
}

}  // namespace mivo

// Templates of the constant generator, the divider, the structure switches and the macro block.
#include "codegen/templates/block_templates.h"
#include "codegen/templates/template_support.h"
#include "model/error_state.h"
#include "model/part_registry.h"

namespace mivo {

namespace {

// A source like every other block: it declares the variable it assigns.
std::string ConstantGenerator(Block& block, GenerationState& state) {
    if (!BeginSource(block, state)) return VariableName(block, "Gen1t", state);
    CodeEmitter& out = state.emitter;
    const std::string name = out.NewVariable("Gen1t");
    out.Assign("", Coefficient(Params(block).params[0], state));
    return name;
}

// The producers on the left and at the bottom into "%1" and "%2"; false when that failed.
bool GenerateTwoSides(Block& block, GenerationState& state) {
    std::string left, bottom;
    if (Block* producer = block.inputs[kLeft]) left = GenerateCode(*producer, state);
    if (errorCode) return false;
    if (Block* producer = block.inputs[kBottom]) bottom = GenerateCode(*producer, state);
    if (errorCode) return false;
    CodeEmitter& out = state.emitter;
    block.codeVar = out.varCounter;
    out.operandSlots[1] = left.empty() ? "0" : left;
    out.operandSlots[2] = bottom.empty() ? "0" : bottom;
    return true;
}

// Guarded as the block computes it: 0 where |divisor| <= 1e-8.
std::string Divider(Block& block, GenerationState& state) {
    if (block.mark || state.InputNumber(block) >= 0) return VariableName(block, "Divider", state);
    block.mark = 1;
    if (!GenerateTwoSides(block, state)) return {};
    CodeEmitter& out = state.emitter;
    const std::string name = out.NewVariable("Divider");
    out.ReserveTemporaries(1);
    out.Assign("Z1", "%2");
    out.Assign("", "0");
    out.IfCompare("Z1", ">", Coefficient(1e-8, state), true);
    out.Assign("", "%1");
    out.Divide("", "Z1");
    out.Else();
    out.IfCompare("Z1", "<", Coefficient(-1e-8, state));
    out.Assign("", "%1");
    out.Divide("", "Z1");
    out.EndIf();
    out.EndIf();
    return name;
}

std::string StructureSwitch(Block& block, GenerationState& state, const char* identifier, const char* passes) {
    if (block.mark || state.InputNumber(block) >= 0) return VariableName(block, identifier, state);
    block.mark = 1;
    if (!block.inputs[kLeft] || !block.inputs[kBottom]) {
        state.Fail("Не могу сгенерировать код, т.к. блок структуры неверно подключен!");
        return {};
    }
    if (!GenerateTwoSides(block, state)) return {};
    CodeEmitter& out = state.emitter;
    const std::string name = out.NewVariable(identifier);
    out.IfCompare("%2", passes, Coefficient(Params(block).params[0], state));
    out.Assign("", "%1");
    out.Else();
    out.Assign("", "0");
    out.EndIf();
    return name;
}

// The body's blocks are in the evaluation list; the macro passes on its output producer's result.
std::string Macro(Block& block, GenerationState& state) {
    const int n = state.InputNumber(block);
    if (n >= 0) return "Input" + std::to_string(n);
    if (Block* producer = block.inputs[kRight]) return GenerateCode(*producer, state);
    return "0";
}

}  // namespace

BlockTemplate FindStructureTemplate(TypeCode code) {
    switch (code) {
    case kConstantGeneratorCode: return ConstantGenerator;
    case kStructureSwitchOnCode:
        return [](Block& b, GenerationState& s) { return StructureSwitch(b, s, "SwitchOn", ">"); };
    case kStructureSwitchOffCode:
        return [](Block& b, GenerationState& s) { return StructureSwitch(b, s, "SwitchOff", "<="); };
    case kDividerCode: return Divider;
    case kMacroBlockCode: return Macro;
    default: return nullptr;
    }
}

}  // namespace mivo

// The three-pass driver and the checks made before it runs.
#include "codegen/controller_generator.h"

#include "codegen/assembly_emitter.h"
#include "codegen/block_code.h"
#include "codegen/generation_state.h"
#include "codegen/unit_name.h"
#include "model/compiler.h"
#include "model/macro_block.h"
#include "model/schema.h"
#include "platform/code_page.h"

#include <algorithm>

namespace mivo {

namespace {

// With at least one input point there can be no twelfth output.
constexpr std::size_t kMaxOutputs = 11;

// GenerateController calls this before each pass, so that marks left on the blocks by one pass do
// not carry over into the next.
void ClearMarks(Schema& schema) {
    for (Block* block = schema.head; block; block = block->next) block->mark = 0;
}

// The blocks of the points up to the first point that no block drives.
std::vector<Block*> PointBlocks(const Schema& schema, const std::vector<int>& points) {
    // The indexes are used unchecked here; CodePointsFault must have accepted them before.
    std::vector<Block*> blocks;
    for (const int index : points) {
        Block* block = schema.viewPoints[static_cast<std::size_t>(index)].block;
        // Stopping instead of skipping keeps each block at the position of its point: if the
        // second of three points is undriven, the third is dropped rather than becoming number 1.
        if (!block) break;
        blocks.push_back(block);
    }
    return blocks;
}

std::optional<std::string> RequestFault(const CodeRequest& request) {
    if (auto fault = CodePointsFault(request)) return fault;
    // Written as a negated comparison so that a NaN tick is refused too; `tick < kSmallestTick`
    // would let it pass.
    if (!(request.tick >= kSmallestTick)) return "Недопустимое значение параметра!";
    return std::nullopt;
}

}  // namespace

// Reports just the first fault met: a point in both lists comes before an empty list, and the
// index range is tested last.
std::optional<std::string> CodePointsFault(const CodeRequest& request) {
    for (const int index : request.inputPoints)
        if (std::find(request.outputPoints.begin(), request.outputPoints.end(), index) != request.outputPoints.end())
            return "Начало и конец контура не должны совпадать.";
    if (request.inputPoints.empty()) return "Следует пометить хоть одну входную точку!";
    if (request.outputPoints.empty()) return "Следует пометить хоть одну выходную точку!";
    for (const auto& points : {request.inputPoints, request.outputPoints})
        for (const int index : points)
            if (index < 0 || index >= kViewPointCount) return "Точек просмотра не найдено!";
    return std::nullopt;
}

// Each pass walks the same outputs in the same order, and the writer decides what a call produces
// in that pass. The writer keeps its own pass number, which this loop does not assign, so the
// Begin calls must come before SectionHeader, whose text depends on it.
void GenerateController(Schema& schema, GenerationState& state) {
    CodeEmitter& out = state.emitter;
    errorCode = 0;
    for (int pass = 1; pass <= 3; ++pass) {
        ClearMarks(schema);
        if (pass == 2) out.BeginInitialization();
        if (pass == 3) out.BeginController();
        out.SectionHeader();
        // An error ends the loop after the current output; the section's footer is still written
        // before the function returns.
        for (std::size_t j = 0; j < std::min(state.outputs.size(), kMaxOutputs) && !errorCode; ++j) {
            const std::string name = GenerateCode(*state.outputs[j], state);
            // The name is handed over in slot 1, where the "%1" of the Assign below finds it.
            out.operandSlots[1] = name;
            const std::string saved = out.baseName;
            // A plain name counts as a state variable of the current block, so the block's name is
            // taken away while "Output0" and its successors are resolved.
            out.baseName.clear();
            out.Assign("Output" + std::to_string(j), "%1");
            // Put back because a footer may need it: the DEC writer loads the variable named by
            // baseName into R0:R1 at the end of pass 3.
            out.baseName = saved;
        }
        out.SectionFooter();
        if (errorCode) return;
    }
}

// The request is checked first, so a bad one leaves the schema uncompiled. From Compile onwards
// each way out has to release the macro copies. A failure while generating does not discard the
// text written up to then.
GeneratedCode GenerateControllerCode(Schema& schema, const CodeRequest& request) {
    GeneratedCode result;
    if (const auto fault = RequestFault(request)) {
        result.messages.push_back(*fault);
        return result;
    }
    Compile(schema);
    if (!errorCode) CheckAlgebraicLoops(schema);
    if (errorCode) {
        result.fault = CurrentFault();
        ReleaseMacroCopies(schema);
        return result;
    }

    std::vector<Block*> inputs = PointBlocks(schema, request.inputPoints);
    std::vector<Block*> outputs = PointBlocks(schema, request.outputPoints);
    // The request named at least one output, but the list is empty again if its first point has no
    // driving block. An empty input list is accepted here and gives a controller with inputCount
    // 0.
    if (outputs.empty()) {
        result.messages.push_back("Следует пометить хоть одну выходную точку!");
        ReleaseMacroCopies(schema);
        return result;
    }
    EmitterSettings settings;
    settings.tick = request.tick;
    settings.unitName = UnitNameFromPath(request.fileName);
    settings.inputCount = static_cast<int>(inputs.size());
    // The same cap as in the loop of GenerateController, so that the outputs declared are the ones
    // assigned.
    settings.outputCount = static_cast<int>(std::min(outputs.size(), kMaxOutputs));
    settings.memBase = request.base.value_or(DefaultBase(request.language));
    settings.is386 = request.is386;
    const std::unique_ptr<CodeEmitter> emitter = MakeEmitter(request.language, settings);

    // The lists are moved from here on; their sizes had to be read into the settings before.
    GenerationState state{*emitter, std::move(inputs), std::move(outputs), &schema.ZeroSource(), {}};
    GenerateController(schema, state);
    result.messages = std::move(state.messages);
    // A limit of the target becomes a message, which makes ok() false.
    if (!emitter->Fault().empty()) result.messages.push_back(emitter->Fault());
    if (const auto* assembly = dynamic_cast<const AssemblyEmitter*>(emitter.get())) {
        result.variableBytes = assembly->blockSize;
        // The directly addressed RAM of the 8051 ends at 7Fh. With the default base 100, a block
        // of 28 bytes ends exactly there (100 + 28 = 128), and one of 29 brings the warning.
        if (request.language == CodeLanguage::Asm51 && settings.memBase + assembly->blockSize > 128)
            result.warnings.push_back("Блок переменных \"залез\" в область регистров специальных функция (80h..FFh)!");
    }
    result.text = FromUtf8(CodePage::Cp866, emitter->Text());
    // The global code is cleared for the rest of the program; the caller learns of a failure from
    // the result's messages.
    errorCode = 0;
    ReleaseMacroCopies(schema);
    return result;
}

}  // namespace mivo

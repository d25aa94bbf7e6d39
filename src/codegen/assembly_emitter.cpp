// The state and steps that the 8051, 8096, 80x86 and DEC writers share.
#include "codegen/assembly_emitter.h"

#include "model/number_text.h"

namespace mivo {

// Keeps the bookkeeping that assembly writers share: offsets in the variable block, label numbers
// and the stack of open conditionals. OpenLabel pushes the label that a failed comparison jumps
// to, Else replaces it with the label of the block's end, and EndIf pops and places it. The
// counters restart with the initialization and controller passes. Derived writers hook in through
// BeforeLabel and ForgetRegisters, which run before control paths meet.
AssemblyEmitter::AssemblyEmitter(EmitterSettings settings, int variableBytes, long addressLimit)
    : CodeEmitter(std::move(settings)), variableBytes_(variableBytes), addressLimit_(addressLimit) {}

void AssemblyEmitter::ResetPassCounters() {
    labelNext = 0;
    labelStack.clear();
    memOffset = 0;
}

void AssemblyEmitter::BeginInitialization() {
    CodeEmitter::BeginInitialization();
    ResetPassCounters();
}

void AssemblyEmitter::BeginController() {
    CodeEmitter::BeginController();
    ResetPassCounters();
    ForgetRegisters();
}

// An empty operand means the current variable, so it skips the number test and goes straight to
// Resolve.
AsmOperand AssemblyEmitter::Operand(std::string_view operand) const {
    if (!operand.empty()) {
        if (const auto value = ReadNumber(operand)) return {std::string(operand), true, *value};
    }
    return {Resolve(operand), false, 0.0};
}

// The check uses the end of the new variable, so a block may end exactly at the limit. With base
// 52, 4-byte variables and limit 256, 51 variables fit (52 + 204 = 256) and the 52nd is refused.
int AssemblyEmitter::NextOffset() {
    const int offset = memOffset;
    memOffset += variableBytes_;
    // An offset past the address field would wrap onto other variables.
    if (settings_.memBase + static_cast<long>(memOffset) > addressLimit_)
        Refuse("Блок переменных не помещается в адресное пространство процессора!");
    return offset;
}

std::uint16_t AssemblyEmitter::OpenLabel() {
    labelStack.push_back(labelNext);
    return labelNext++;
}

void AssemblyEmitter::PlaceLabel(std::uint16_t label, std::string_view suffix) {
    Line("L" + std::to_string(label) + std::string(suffix) + ":");
}

void AssemblyEmitter::Else() {
    if (!InController() || labelStack.empty()) return;
    // Must precede the jump: code written after it would not run on the path that leaves the
    // then-branch.
    BeforeLabel();
    ForgetRegisters();
    Line("\t" + JumpMnemonic() + "\tL" + std::to_string(labelNext));
    PlaceLabel(labelStack.back());
    // If the block opened with label 0 and labelNext is 1, Else writes a jump to L1, places L0 and
    // leaves 1 on the stack, so EndIf places L1.
    labelStack.back() = labelNext++;
}

void AssemblyEmitter::EndIf() {
    if (!InController() || labelStack.empty()) return;
    BeforeLabel();
    ForgetRegisters();
    const std::uint16_t label = labelStack.back();
    labelStack.pop_back();
    PlaceLabel(label);
}

int OperatorIndex(std::string_view op) {
    if (op == ">") return 0;
    if (op == "<") return 1;
    if (op == ">=") return 2;
    if (op == "<=") return 3;
    if (op == "=") return 4;
    // Every text other than the five above lands here, not just "<>".
    return 5;
}

void AssemblyEmitter::CommentBox(std::initializer_list<std::string_view> lines) {
    constexpr std::string_view kRule = ";*********************************************************;";
    Line(kRule);
    for (std::string_view line : lines) Line(line);
    Line(kRule);
}

void AssemblyEmitter::ProcedureTitle(std::string_view inputNote, std::string_view outputNote) {
    if (pass == 2) {
        CommentBox({kInitializationTitle});
        Line("Initialization:");
    } else {
        CommentBox({kControllerTitle, inputNote, outputNote});
        Line("Controller:");
    }
}

void AssemblyEmitter::ListTemporaries(const std::function<std::string(int n)>& declaration) {
    if (tempCount == 0) return;
    Line("; Локальные переменные");
    // When the declaration takes its address from NextOffset, this order also sets the layout:
    // with three temporaries Z3 gets the lowest address.
    for (int n = tempCount; n >= 1; --n) Line(declaration(n));
}

}  // namespace mivo

// What the four assembly writers share: operands that read as numbers, the variable block, invented
// labels and the register that holds a known value.
#pragma once

#include "codegen/code_emitter.h"

#include <functional>
#include <initializer_list>
#include <vector>

namespace mivo {

// A resolved operand of an assembly writer.
struct AsmOperand {
    std::string text;       // the resolved name, or the operand text of a number
    bool constant = false;  // the text read as a number
    double value = 0.0;
};

class AssemblyEmitter : public CodeEmitter {
public:
    // `variableBytes`: how far each declaration advances the offset; `addressLimit`: the first address
    // the variable block may not reach.
    AssemblyEmitter(EmitterSettings settings, int variableBytes, long addressLimit);

    void BeginInitialization() override;
    void BeginController() override;
    void Else() override;
    void EndIf() override;

    std::uint16_t labelNext = 0;
    std::vector<std::uint16_t> labelStack;
    int memOffset = 0;
    int blockSize = 0;  // the size of the variable block, known after pass 1
    std::string heldName;

protected:
    AsmOperand Operand(std::string_view operand) const;
    // Reserves room for one variable and returns its offset; refuses a block past the address limit.
    int NextOffset();
    // Opens a conditional block: pushes the label that ends its then-branch.
    std::uint16_t OpenLabel();
    // Label lines lose what registers were known to hold: control arrives from several places.
    virtual void ForgetRegisters() { heldName.clear(); }
    // Called before the jump of Else and the label of EndIf.
    virtual void BeforeLabel() {}
    virtual std::string JumpMnemonic() const { return "jmp"; }
    void PlaceLabel(std::uint16_t label, std::string_view suffix = {});
    // A comment box: the rule, the lines, the rule.
    void CommentBox(std::initializer_list<std::string_view> lines);
    // Passes 2 and 3: the procedure's comment box (the controller's with its two notes on the input and
    // the output) and its label, "Initialization:" or "Controller:".
    void ProcedureTitle(std::string_view inputNote, std::string_view outputNote);
    // "; Локальные переменные" and one declaration per temporary, the highest first.
    void ListTemporaries(const std::function<std::string(int n)>& declaration);

private:
    void ResetPassCounters();
    int variableBytes_;
    long addressLimit_;
};

// The titles of the two procedures' comment boxes.
inline constexpr std::string_view kInitializationTitle = ";                   процедура инициализации               ;";
inline constexpr std::string_view kControllerTitle = ";                  процедура регулятора                   ;";

// The short form jumps to L + n when the condition fails; the long form jumps into the block over a
// long jump to L + n. `failing` and `holding` give each target's mnemonic per operator.
struct JumpTable {
    const char* failing[6];
    const char* holding[6];
};
// Index of a comparison operator in a JumpTable: ">", "<", ">=", "<=", "=", "<>".
int OperatorIndex(std::string_view op);

}  // namespace mivo

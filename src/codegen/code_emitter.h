// The abstract text writer of a generated controller: the operations every block template calls, and
// the state the seven language writers share.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace mivo {

// What a writer needs to know before the first pass.
struct EmitterSettings {
    double tick = 0.01;           // tick period of the controller, seconds
    std::string unitName;         // a valid identifier of the target language
    int inputCount = 0;           // Input0 .. Input(n-1)
    int outputCount = 0;          // Output0 .. Output(n-1)
    std::uint16_t memBase = 100;  // address of the variable block (8051, 8096, DEC)
    bool is386 = false;           // 80x86: "80386 и выше"
};

class CodeEmitter {
public:
    explicit CodeEmitter(EmitterSettings settings);
    virtual ~CodeEmitter() = default;
    CodeEmitter(const CodeEmitter&) = delete;
    CodeEmitter& operator=(const CodeEmitter&) = delete;

    virtual void BeginInitialization();
    virtual void BeginController();
    // The target text of an operand: "" is the block's own variable, "%k" an operand slot, a number or
    // "Zn" stays, anything else is a state variable of the current block.
    virtual std::string Resolve(std::string_view operand) const;
    virtual void SectionHeader() = 0;
    virtual void SectionFooter() = 0;
    // Makes identifier + varCounter the current block variable and returns its name.
    std::string NewVariable(std::string_view identifier);
    void ReserveTemporaries(std::uint8_t count);
    void DeclareState(std::string_view suffix, double initialValue);
    virtual void Assign(std::string_view dest, std::string_view src) = 0;
    virtual void Add(std::string_view dest, std::string_view src) = 0;
    virtual void Subtract(std::string_view dest, std::string_view src) = 0;
    virtual void Multiply(std::string_view dest, std::string_view src) = 0;
    virtual void Divide(std::string_view dest, std::string_view src) = 0;
    virtual void Negate(std::string_view x) = 0;
    // `op` is one of ">", "<", ">=", "<=", "=", "<>"; `far`: the block may be long.
    virtual void IfCompare(std::string_view a, std::string_view op, std::string_view b, bool far = false) = 0;
    virtual void Else() = 0;
    virtual void EndIf() = 0;

    double Tick() const { return settings_.tick; }
    const EmitterSettings& Settings() const { return settings_; }

    // The text written so far, UTF-8 with CR LF line ends.
    const std::string& Text() const { return text_; }
    // A limit of the target that the generation ran into; empty while none.
    const std::string& Fault() const { return fault_; }

    std::uint16_t varCounter = 0;
    std::uint8_t pass = 1;
    std::array<std::string, 5> operandSlots;  // "%1" .. "%4" (entry 0 unused)
    int indent = 0;
    std::string baseName;
    std::uint16_t tempCount = 0;

protected:
    // Declaration of a block or state variable in pass 1.
    virtual void DeclareVariable(const std::string& name) = 0;
    // The comment line that opens a block's statements in pass 3.
    virtual void VariableComment(const std::string& name) = 0;
    // The initial value of a state variable in pass 2.
    virtual void InitialValue(const std::string& name, double value) = 0;

    void Line(std::string_view text = {});
    void IndentedLine(std::string_view text);
    // The header's comment lines on timing, each between `open` and `close`: the tick the controller is
    // computed for, and the tick of delay that a feedback loop inside the contour has.
    void TimingLines(std::string_view open, std::string_view close);
    // Text without a line end (a file that must not end with one).
    void Raw(std::string_view text);
    // Records the first limit met and sets the program's error code.
    void Refuse(std::string message);
    bool InController() const { return pass == 3; }
    std::string InputList(std::string_view separator, std::string_view prefix) const;
    std::string OutputList(std::string_view separator, std::string_view prefix) const;

    EmitterSettings settings_;

private:
    std::string text_;
    std::string fault_;
};

// True when the first character makes an operand a numeric literal (a blank, "$", "-" or a digit).
bool IsNumericOperand(std::string_view operand);

}  // namespace mivo

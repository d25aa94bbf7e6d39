// The operations every writer shares: operand resolution, variable numbering and line output.
#include "codegen/code_emitter.h"

#include "model/error_state.h"
#include "model/number_text.h"

#include <algorithm>
#include <charconv>

namespace mivo {

// Holds the output text and the naming state that language writers build on. NewVariable sets
// baseName, and Resolve then turns the short operands of a template into full names relative to
// it. The same templates run in several passes, and pass decides whether a call declares a
// variable, sets its initial value or writes a comment. varCounter restarts at 0 for the
// initialization and controller passes, so blocks must be visited in the same order for the names
// to agree.
CodeEmitter::CodeEmitter(EmitterSettings settings) : settings_(std::move(settings)) {}

void CodeEmitter::BeginInitialization() {
    varCounter = 0;
    pass = 2;
}

void CodeEmitter::BeginController() {
    varCounter = 0;
    pass = 3;
}

bool IsNumericOperand(std::string_view operand) {
    if (operand.empty()) return false;
    const char c = operand.front();
    // Only the first character is examined, so this tells numbers from names but does not prove
    // that the text is a valid number.
    return c == ' ' || c == '$' || c == '-' || (c >= '0' && c <= '9');
}

namespace {

bool IsTemporary(std::string_view operand) {
    if (operand.size() < 2 || operand.front() != 'Z') return false;
    int number = 0;
    const auto res = std::from_chars(operand.data() + 1, operand.data() + operand.size(), number);
    // The digits must run to the end of the text: "Z12" is a temporary, while "Z1a" is a suffix of
    // the current variable.
    return res.ec == std::errc() && res.ptr == operand.data() + operand.size();
}

}  // namespace

// The order of the tests matters. With baseName "K3", an empty operand gives "K3", "0.5" and "Z2"
// stay as they are, "%1" gives the text in slot 1, and "a" gives "K3a". Slot text is returned as
// stored, without a second resolution.
std::string CodeEmitter::Resolve(std::string_view operand) const {
    if (operand.empty()) return baseName;
    if (IsNumericOperand(operand)) return std::string(operand);
    if (operand.front() == '%' && operand.size() > 1 && operand[1] >= '1' && operand[1] <= '4')
        return operandSlots[static_cast<std::size_t>(operand[1] - '0')];
    if (IsTemporary(operand)) return std::string(operand);
    return baseName + std::string(operand);
}

std::string CodeEmitter::NewVariable(std::string_view identifier) {
    baseName = std::string(identifier) + std::to_string(varCounter);
    if (pass == 1) DeclareVariable(baseName);
    if (pass == 3) VariableComment(baseName);
    // Counts in every pass, even where nothing is written, to keep the numbering equal. A block
    // that copied varCounter into codeVar just before this call has the number used in the name.
    ++varCounter;
    return baseName;
}

void CodeEmitter::ReserveTemporaries(std::uint8_t count) {
    // Temporaries are shared between blocks, so the largest request is enough: requests for 2, 3
    // and 1 leave 3.
    if (pass == 1) tempCount = std::max<std::uint16_t>(tempCount, count);
}

void CodeEmitter::DeclareState(std::string_view suffix, double initialValue) {
    const std::string name = baseName + std::string(suffix);
    if (pass == 1) DeclareVariable(name);
    if (pass == 2) InitialValue(name, initialValue);
}

void CodeEmitter::Line(std::string_view text) {
    text_ += text;
    text_ += "\r\n";
}

void CodeEmitter::IndentedLine(std::string_view text) {
    // A negative indent is clamped because the cast would otherwise turn it into a huge length.
    text_.append(static_cast<std::size_t>(std::max(indent, 0)), ' ');
    Line(text);
}

void CodeEmitter::TimingLines(std::string_view open, std::string_view close) {
    // Called once per tick, the controller cannot solve a loop within the tick: the summator that
    // closes it reads the value of the previous tick.
    const std::string lines[] = {
        "Расчитано для такта работы " + FormatFixed(settings_.tick, 3) + " сек",
        "Обратная связь внутри контура запаздывает на один такт: сумматор берет ее значение из предыдущего такта",
    };
    for (const std::string& line : lines) Line(std::string(open) + line + std::string(close));
}

void CodeEmitter::Raw(std::string_view text) { text_ += text; }

void CodeEmitter::Refuse(std::string message) {
    // The first message is kept, since later refusals may only follow from it. errorCode is set
    // every time, and GenerateInput reads it to report failure.
    if (fault_.empty()) fault_ = std::move(message);
    errorCode = 1;
}

std::string CodeEmitter::InputList(std::string_view separator, std::string_view prefix) const {
    std::string list;
    for (int n = 0; n < settings_.inputCount; ++n)
        list += (n ? std::string(separator) : std::string()) + std::string(prefix) + "Input" + std::to_string(n);
    return list;
}

std::string CodeEmitter::OutputList(std::string_view separator, std::string_view prefix) const {
    std::string list;
    for (int j = 0; j < settings_.outputCount; ++j)
        list += (j ? std::string(separator) : std::string()) + std::string(prefix) + "Output" + std::to_string(j);
    return list;
}

}  // namespace mivo

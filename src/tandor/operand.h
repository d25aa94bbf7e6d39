// Reading one instruction operand: its addressing mode, register and expression text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tandor {

inline constexpr int kProgramCounter = 7;

struct Operand {
    int mode = 0;            // 0..7
    int reg = 0;             // 0..7
    std::string expression;  // the expression of the index, immediate, absolute or relative forms
    bool hasExpression = false;
    int32_t value = 0;  // the expression's value; set in pass 2 only
};

struct OperandParse {
    Operand operand;
    int error = 0;  // an ErrorCode
};

// "R0".."R7" give their number; anything else (PC, SP, R8) is no register.
std::optional<int> registerNumber(std::string_view text);

OperandParse parseOperand(std::string_view token);

// R7 with modes 2 and 3 (#e, @#e) and every mode 6 and 7 take a word after the instruction.
bool needsExtraWord(const Operand& operand);

}  // namespace tandor

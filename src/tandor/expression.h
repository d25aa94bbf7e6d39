// The expression evaluator: operators, parentheses, complement and operand tokens.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "literal.h"

namespace tandor {

class SymbolTable;

struct ExpressionContext {
    const SymbolTable& symbols;
    uint16_t currentAddress;  // the value of "$"
    Radix defaultRadix;
};

struct Evaluation {
    int32_t value = 0;
    int error = 0;         // an ErrorCode; the value is meaningless when set
    int runtimeFault = 0;  // a RuntimeFault (overflow, division by zero) that ends the run
    bool ok() const { return error == 0 && runtimeFault == 0; }
};

// At most 32 operands may be pending; the 33rd is refused (code 3).
inline constexpr std::size_t kMaxPendingOperands = 32;

Evaluation evaluateExpression(std::string_view text, const ExpressionContext& context);

// The characters of the expression operators, and ")".
bool isOperatorChar(char c);

}  // namespace tandor

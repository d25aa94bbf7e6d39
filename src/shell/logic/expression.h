// The arithmetic that the block properties dialog accepts in a parameter field: + - * / ^ and parentheses.
#pragma once

#include <string_view>

namespace mivo {

enum class ExpressionFault {
    None,
    NumberFormat,  // an operand that is not a number: "Неверный числовой формат!"
    Malformed,     // anything else: "Ошибка в выражении!"
};

struct ExpressionResult {
    double value = 0.0;
    ExpressionFault fault = ExpressionFault::None;
};

// Only the first 30 characters count; letters are upper-cased and blanks and tabs ignored. A sign at
// the start of a number or right after its exponent's "E" belongs to the number. "^" binds tighter than
// "*" and "/", which bind tighter than "+" and "-"; equal operators apply left to right. a ^ b is |a|
// raised to b. Division by a value below 1e-30 in magnitude and a result that is not finite (0 ^ 0
// among them) are malformed. Thirty characters never hold enough pending operands to need a limit.
ExpressionResult EvaluateExpression(std::string_view text);

// Evaluates `text` into `target`; on a fault shows its message and leaves `target` as it was.
bool EvaluateParameter(std::string_view text, double& target);

}  // namespace mivo

// ParseTransferFunction: a typed W(s) text (+ - * /, parentheses, numbers, s and s^n) to a fraction.
#pragma once

#include <string_view>

#include "analysis/rational_function.h"
#include "analysis/root_finder.h"

namespace mivo {

// Longer texts are refused, which bounds the work of a parse.
inline constexpr std::size_t kMaxTransferFunctionText = 4096;
// Deeper parenthesis nesting is refused, which bounds the recursion.
inline constexpr int kMaxParenthesisDepth = 100;

enum class ParseStatus {
    ok,
    syntaxError,    // not a W(s) text
    degreeTooHigh,  // a power of s beyond what the root finder holds (kMaxRootDegree)
    mathFault,      // a division by zero or an overflow
};

struct ParsedTransferFunction {
    ParseStatus status;
    RationalFunction value;   // valid when status is ok
    std::size_t faultAt = 0;  // where the text stops reading (an index into it), when status is not ok
};

// The message the entry dialog shows for a status ("" for ok).
std::string_view ParseStatusMessage(ParseStatus status);

// Operators of equal precedence apply left to right; there is no unary minus ("-s+1" is refused).
ParsedTransferFunction ParseTransferFunction(std::string_view text);

}  // namespace mivo

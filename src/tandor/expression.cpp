// The expression evaluator: operators, parentheses, complement and operand tokens.
#include "expression.h"

#include <string>
#include <vector>

#include "error_codes.h"
#include "symbol_table.h"

namespace tandor {
namespace {

// Evaluates an expression in one scan from left to right, with a stack of operands and a stack of
// pending operators. Characters gather in a token until an operator or the end completes it; its
// value is then pushed, and pending operators that bind at least as tightly are applied.
// Parentheses take no stack entry but raise the key of the operators inside them. The first error
// or fault is kept in the result and ends the scan. An evaluator holds the state of one text, so
// each call creates a new one.
constexpr std::size_t kMaxTokenLength = 127;

// 0 for the low group (+ - | ^), 1 for the high group (* / & <).
int groupOf(char op) { return (op == '*' || op == '/' || op == '&' || op == '<') ? 1 : 0; }

// True when the token so far is a decimal mantissa (sign, digits, at most one ".") and an "E".
bool endsInExponentMark(const std::string& token) {
    // This keeps "1E+5" in one token, while "SIZE+5" is split at the plus because "S" cannot
    // belong to a mantissa.
    if (token.size() < 2 || token.back() != 'E') return false;
    std::size_t i = 0;
    if (token[0] == '+' || token[0] == '-') ++i;
    bool seenDot = false;
    bool seenDigit = false;
    for (; i + 1 < token.size(); ++i) {
        char c = token[i];
        if (c >= '0' && c <= '9') {
            seenDigit = true;
        } else if (c == '.' && !seenDot) {
            seenDot = true;
        } else {
            return false;
        }
    }
    return seenDigit;
}

struct PendingOperator {
    // Twice the parenthesis depth plus the operator's group. In "2*(3+4)" the plus has key 2 and
    // outranks the star, which has key 1.
    int key;
    char kind;
};

class Evaluator {
public:
    explicit Evaluator(const ExpressionContext& context) : context_(context) {}

    Evaluation run(std::string_view text) {
        bool afterClose = false;  // just read ")": only an operator or the end may follow
        for (char c : text) {
            // Blanks are dropped even inside a token, so "1 2" is read as "12".
            if (c == ' ' || c == '\t') continue;
            if (afterClose) {
                if (!isOperatorChar(c)) return fail(kTooManyParentheses);
                afterClose = false;
                if (!takeOperator(c, afterClose)) return result_;
                continue;
            }
            if (c == '(') {
                if (!token_.empty()) return fail(kExpressionSyntax);
                ++depth_;
            } else if (c == '!') {
                if (!token_.empty()) return fail(kExpressionSyntax);
                complement_ = true;
            } else if ((c == '+' || c == '-') && (token_.empty() || endsInExponentMark(token_))) {
                token_.push_back(c);
            } else if (isOperatorChar(c)) {
                // The operand must be pushed first, because the new operator may apply pending
                // ones that need it as their right side.
                if (!pushToken()) return result_;
                if (!takeOperator(c, afterClose)) return result_;
            } else if (token_.size() < kMaxTokenLength) {
                token_.push_back(c);
            }
        }
        if (depth_ > 0) return fail(kAddressingUndefined);
        // After a closing parenthesis the value is already on the stack, so there is no token left
        // to push.
        if (!afterClose && !pushToken()) return result_;
        // Keys are never negative, so 0 applies everything still pending.
        if (!applyDownTo(0)) return result_;
        result_.value = operands_.empty() ? 0 : operands_.back();
        return result_;
    }

private:
    Evaluation fail(int code) {
        // Keeps the earliest error or fault if one is already recorded.
        if (result_.error == 0 && result_.runtimeFault == 0) result_.error = code;
        return result_;
    }

    // Evaluates the token read so far and pushes its value.
    bool pushToken() {
        std::optional<int32_t> value;
        if (token_ == "$") {
            value = static_cast<int32_t>(context_.currentAddress);
        } else if (!token_.empty()) {
            // A defined name is tried before a literal, so it wins when the text could be read as
            // both.
            value = context_.symbols.lookup(token_);
            if (!value) value = parseLiteral(token_, context_.defaultRadix);
        }
        // An empty token also ends here, as with an empty text or the missing right side of "2*".
        if (!value) {
            fail(kUnknownIdentifier);
            return false;
        }
        if (complement_) value = ~*value;
        // Cleared so that one "!" affects a single operand.
        complement_ = false;
        token_.clear();
        if (operands_.size() >= kMaxPendingOperands) {
            fail(kTooManyParentheses);
            return false;
        }
        operands_.push_back(*value);
        return true;
    }

    // Handles an operator character (")" included) after its left operand has been pushed.
    bool takeOperator(char c, bool& afterClose) {
        if (c == ')') {
            if (depth_ == 0) {
                fail(kSyntaxError);
                return false;
            }
            // Operators outside this pair have keys of at most 2 * depth_ - 1, so only those
            // inside it are applied.
            if (!applyDownTo(2 * depth_)) return false;
            --depth_;
            afterClose = true;
            return true;
        }
        int key = 2 * depth_ + groupOf(c);
        // Applying equal keys before pushing makes a group work from left to right: "10-3-2"
        // becomes 7-2, which is 5.
        if (!applyDownTo(key)) return false;
        operators_.push_back({key, c});
        return true;
    }

    // Applies every pending operator whose key is at least `key`.
    bool applyDownTo(int key) {
        while (!operators_.empty() && operators_.back().key >= key) {
            char kind = operators_.back().kind;
            operators_.pop_back();
            if (operands_.size() < 2) {  // cannot happen for texts the scanner accepts; kept as a guard
                fail(kExpressionSyntax);
                return false;
            }
            int32_t right = operands_.back();
            operands_.pop_back();
            int32_t left = operands_.back();
            std::optional<int32_t> value = apply(kind, left, right);
            if (!value) return false;
            operands_.back() = *value;
        }
        return true;
    }

    std::optional<int32_t> apply(char kind, int32_t left, int32_t right) {
        int32_t value = 0;
        switch (kind) {
        case '+':
            if (__builtin_add_overflow(left, right, &value)) return fault(kArithmeticOverflow);
            return value;
        case '-':
            if (__builtin_sub_overflow(left, right, &value)) return fault(kArithmeticOverflow);
            return value;
        case '*':
            if (__builtin_mul_overflow(left, right, &value)) return fault(kArithmeticOverflow);
            return value;
        case '/':
            if (right == 0) return fault(kDivisionByZero);
            // The one quotient that does not fit in 32 bits; the division itself would be
            // undefined in C++.
            if (left == INT32_MIN && right == -1) return fault(kArithmeticOverflow);
            return left / right;
        case '&': return left & right;
        case '|': return left | right;
        case '^': return left ^ right;
        default:  // '<': the count is taken mod 32, bits shifted out are lost
            // Shifting as unsigned keeps negative operands well defined. A count of 33 acts as 1,
            // so 1 < 33 gives 2.
            return static_cast<int32_t>(static_cast<uint32_t>(left) << (static_cast<uint32_t>(right) & 31u));
        }
    }

    // The empty result makes applyDownTo stop, which ends the evaluation.
    std::optional<int32_t> fault(int runtimeFault) {
        if (result_.ok()) result_.runtimeFault = runtimeFault;
        return std::nullopt;
    }

    // Held by reference, so the context must outlive the evaluator.
    const ExpressionContext& context_;
    Evaluation result_;
    std::string token_;
    int depth_ = 0;
    bool complement_ = false;
    std::vector<int32_t> operands_;
    std::vector<PendingOperator> operators_;
};

}  // namespace

// "(" and "!" are left out because they may only stand before an operand, and the scan handles
// them separately.
bool isOperatorChar(char c) {
    switch (c) {
    case '&':
    case ')':
    case '*':
    case '+':
    case '-':
    case '/':
    case '<':
    case '^':
    case '|': return true;
    default: return false;
    }
}

Evaluation evaluateExpression(std::string_view text, const ExpressionContext& context) {
    return Evaluator(context).run(text);
}

}  // namespace tandor

// Reading one instruction operand: its addressing mode, register and expression text.
#include "operand.h"

#include "error_codes.h"
#include "expression.h"

namespace tandor {
namespace {

// Operator characters of expressions, and "!": a "(" after one of them opens a group, not
// the register part of an index operand.
bool opensGroupAfter(char c) { return c == '!' || isOperatorChar(c); }

// Matches "(Rn)" followed by exactly `suffix`; gives the register.
std::optional<int> matchRegisterInParens(std::string_view text, std::string_view suffix) {
    // The length test comes first because it makes the indexes 0 and 3 valid; "(R5)+" passes with
    // suffix "+" as 4 + 1 characters.
    if (text.size() != 4 + suffix.size() || text[0] != '(' || text[3] != ')') return std::nullopt;
    if (text.substr(4) != suffix) return std::nullopt;
    return registerNumber(text.substr(1, 2));
}

OperandParse withRegister(int mode, int reg) { return {Operand{mode, reg, {}, false, 0}, 0}; }

OperandParse withExpression(int mode, int reg, std::string_view expression) {
    return {Operand{mode, reg, std::string(expression), true, 0}, 0};
}

// The operand returned here is the default one, which reads as mode 0 on R0, so callers must check
// error before using it.
OperandParse failure(int code) { return {Operand{}, code}; }

// e(Rn) with `indexMode`, or a plain expression with `relativeMode` on R7.
OperandParse indexOrRelative(std::string_view text, int indexMode, int relativeMode) {
    int depth = 0;
    char previous = 0;  // the last non-blank character before the current one
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // Quoted text is skipped whole, so a "(" inside a character constant is not taken for a
        // register part. Without a closing quote the scan stops and the text becomes a plain
        // expression.
        if (c == '\'' || c == '"') {
            std::size_t close = text.find(c, i + 1);
            if (close == std::string_view::npos) break;
            i = close;
            previous = c;
            continue;
        }
        if (c == '(') {
            // "TAB+2(R1)" gives register 1 and the expression "TAB+2". In "!(A)" the parenthesis
            // follows an operator, so it opens a group and the whole text stays an expression.
            if (depth == 0 && previous != 0 && !opensGroupAfter(previous)) {
                std::optional<int> reg;
                std::string_view rest = text.substr(i + 1);
                // The register part must end the text: "5(R1)+" leaves "R1)+", four characters,
                // and is an error.
                if (rest.size() == 3 && rest[2] == ')') reg = registerNumber(rest.substr(0, 2));
                if (!reg) return failure(kAddressingUndefined);
                return withExpression(indexMode, *reg, text.substr(0, i));
            }
            ++depth;
        } else if (c == ')' && depth > 0) {
            --depth;
        }
        if (c != ' ' && c != '\t') previous = c;
    }
    return withExpression(relativeMode, kProgramCounter, text);
}

// Takes the text after "@": "@R1" is mode 1, "@(R1)+" and "@+(R1)" are mode 3, "@-(R1)" is mode 5,
// and "@#e" is mode 3 on R7.
OperandParse parseDeferred(std::string_view rest) {
    if (rest.empty()) return failure(kAddressingUndefined);
    if (std::optional<int> reg = registerNumber(rest)) return withRegister(1, *reg);
    if (rest[0] == '+' || rest[0] == '-') {
        std::optional<int> reg = matchRegisterInParens(rest.substr(1), "");
        if (!reg) return failure(kAddressingUndefined);
        return withRegister(rest[0] == '+' ? 3 : 5, *reg);
    }
    if (rest[0] == '(') {
        if (std::optional<int> reg = matchRegisterInParens(rest, "+")) return withRegister(3, *reg);
        if (std::optional<int> reg = matchRegisterInParens(rest, "-")) return withRegister(5, *reg);
        return failure(kAddressingUndefined);
    }
    if (rest[0] == '#') return withExpression(3, kProgramCounter, rest.substr(1));
    // Both forms use mode 7; only the register, R7 for a plain expression, differs.
    return indexOrRelative(rest, 7, 7);
}

}  // namespace

std::optional<int> registerNumber(std::string_view text) {
    if (text.size() == 2 && text[0] == 'R' && text[1] >= '0' && text[1] <= '7') return text[1] - '0';
    return std::nullopt;
}

// The order of tests matters. A leading "(" must be a register form, so "(A)+2" is rejected rather
// than read as an expression. A leading sign is only tried as one: "-(R1)" is mode 4, while "-5"
// falls through to mode 6 on R7.
OperandParse parseOperand(std::string_view token) {
    if (!token.empty() && token[0] == '@') return parseDeferred(token.substr(1));
    if (!token.empty() && token[0] == '(') {
        if (std::optional<int> reg = matchRegisterInParens(token, "")) return withRegister(1, *reg);
        if (std::optional<int> reg = matchRegisterInParens(token, "+")) return withRegister(2, *reg);
        if (std::optional<int> reg = matchRegisterInParens(token, "-")) return withRegister(4, *reg);
        return failure(kAddressingUndefined);
    }
    if (!token.empty() && token[0] == '#') return withExpression(2, kProgramCounter, token.substr(1));
    if (!token.empty() && (token[0] == '+' || token[0] == '-')) {
        if (std::optional<int> reg = matchRegisterInParens(token.substr(1), "")) {
            return withRegister(token[0] == '+' ? 2 : 4, *reg);
        }
    }
    // Registers are tested before expressions, so a symbol named R0 to R7 cannot be reached as a
    // bare operand, while "R8" goes on as an expression.
    if (std::optional<int> reg = registerNumber(token)) return withRegister(0, *reg);
    return indexOrRelative(token, 6, 6);
}

// The answer rests on mode and register alone, so it is the same before the expression values are
// set in pass 2.
bool needsExtraWord(const Operand& operand) {
    if (operand.mode == 6 || operand.mode == 7) return true;
    return operand.reg == kProgramCounter && (operand.mode == 2 || operand.mode == 3);
}

}  // namespace tandor

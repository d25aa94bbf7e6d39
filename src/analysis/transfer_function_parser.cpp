// The W(s) parser: splits a range at its operators of lowest precedence, then reads the operands.
#include "analysis/transfer_function_parser.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "model/number_text.h"

namespace mivo {

std::string_view ParseStatusMessage(ParseStatus status) {
    switch (status) {
    case ParseStatus::ok: return "";
    case ParseStatus::degreeTooHigh: return "Слишком высокая степень s (не более 998)!";
    case ParseStatus::syntaxError:
    case ParseStatus::mathFault: return "Ошибка в выражении!";
    }
    return "";
}

namespace {

constexpr int kNotAnOperator = 1000;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

class Parser {
public:
    explicit Parser(std::string_view text) : text_(text) {}

    ParsedTransferFunction Run() {
        if (text_.size() > kMaxTransferFunctionText) return {ParseStatus::syntaxError, ConstantFraction(0.0L), 0};
        if (const auto unbalanced = UnbalancedParenthesis())
            return {ParseStatus::syntaxError, ConstantFraction(0.0L), *unbalanced};
        auto value = Parse(0, text_.size());
        if (!value) return {status_, ConstantFraction(0.0L), faultAt_};
        return {ParseStatus::ok, std::move(*value)};
    }

private:
    // The parenthesis that closes nothing or nests too deep, or the end of a text left open.
    std::optional<std::size_t> UnbalancedParenthesis() const {
        int depth = 0;
        for (std::size_t i = 0; i < text_.size(); ++i) {
            if (text_[i] == '(' && ++depth > kMaxParenthesisDepth) return i;
            if (text_[i] == ')' && --depth < 0) return i;
        }
        if (depth != 0) return text_.size();
        return std::nullopt;
    }

    // The sign of an exponent, as in "2E-3", belongs to the number.
    bool IsExponentSign(std::size_t i) const {
        return i >= 2 && (text_[i - 1] == 'E' || text_[i - 1] == 'e') && IsDigit(text_[i - 2]);
    }

    int Precedence(std::size_t i, int depth) const {
        const char c = text_[i];
        if ((c == '+' || c == '-') && !IsExponentSign(i)) return 5 * depth;
        if (c == '*' || c == '/') return 5 * depth + 1;
        return kNotAnOperator;
    }

    // The positions of the operators of lowest precedence in [begin, end), left to right.
    std::vector<std::size_t> LowestOperators(std::size_t begin, std::size_t end) const {
        std::vector<std::size_t> positions;
        int lowest = kNotAnOperator;
        int depth = 0;
        for (std::size_t i = begin; i < end; ++i) {
            if (text_[i] == '(') ++depth;
            if (text_[i] == ')') --depth;
            const int precedence = Precedence(i, depth);
            if (precedence == kNotAnOperator || precedence > lowest) continue;
            if (precedence < lowest) {
                positions.clear();
                lowest = precedence;
            }
            positions.push_back(i);
        }
        return positions;
    }

    std::optional<RationalFunction> Fail(ParseStatus status, std::size_t at) {
        status_ = status;
        faultAt_ = at;
        return std::nullopt;
    }

    // Folding left to right gives the same result as splitting at the last operator recursively,
    // with a recursion only as deep as the nesting of precedence levels.
    std::optional<RationalFunction> Parse(std::size_t begin, std::size_t end) {
        const std::vector<std::size_t> operators = LowestOperators(begin, end);
        if (operators.empty()) return ParseOperand(begin, end);
        auto value = Parse(begin, operators.front());
        for (std::size_t k = 0; value && k < operators.size(); ++k) {
            const std::size_t next = k + 1 < operators.size() ? operators[k + 1] : end;
            const auto right = Parse(operators[k] + 1, next);
            if (!right) return std::nullopt;
            value = Apply(operators[k], *value, *right);
        }
        return value;
    }

    std::optional<RationalFunction> Apply(std::size_t at, const RationalFunction& x, const RationalFunction& y) {
        std::optional<RationalFunction> result;
        switch (text_[at]) {
        case '+': result = AddFractions(x, y); break;
        case '-': result = SubtractFractions(x, y); break;
        case '*': result = MultiplyFractions(x, y); break;
        default: result = DivideFractions(x, y); break;
        }
        if (result) return result;
        // The arithmetic refuses a result beyond the root finder's degree as it refuses a math fault.
        const int reach = std::max(x.numerator.Degree(), x.denominator.Degree()) +
                          std::max(y.numerator.Degree(), y.denominator.Degree());
        return Fail(reach > kMaxRootDegree ? ParseStatus::degreeTooHigh : ParseStatus::mathFault, at);
    }

    // A number, s or s^n, with the parentheses and blanks at its ends left out.
    std::optional<RationalFunction> ParseOperand(std::size_t begin, std::size_t end) {
        while (begin < end && (text_[begin] == '(' || IsBlank(text_[begin]))) ++begin;
        while (end > begin && (text_[end - 1] == ')' || IsBlank(text_[end - 1]))) --end;
        const std::string_view operand = text_.substr(begin, end - begin);
        if (operand.empty()) return Fail(ParseStatus::syntaxError, begin);
        if (operand.front() == 's' || operand.front() == 'S') return ParsePower(begin + 1, end);
        const auto number = ReadNumber(operand);
        if (!number) return Fail(ParseStatus::syntaxError, begin);
        return ConstantFraction(*number);
    }

    // What follows an s in [begin, end): nothing, or "^" and a whole number.
    std::optional<RationalFunction> ParsePower(std::size_t begin, std::size_t end) {
        int power = 1;
        if (begin < end) {
            if (text_[begin] != '^' || end - begin == 1) return Fail(ParseStatus::syntaxError, begin);
            power = 0;
            for (std::size_t i = begin + 1; i < end; ++i) {
                if (!IsDigit(text_[i])) return Fail(ParseStatus::syntaxError, i);
                if (power <= kMaxRootDegree) power = power * 10 + (text_[i] - '0');
            }
            if (power > kMaxRootDegree) return Fail(ParseStatus::degreeTooHigh, begin + 1);
        }
        RationalFunction monomial{NewPolynomial(power), Polynomial{{1.0L}}};
        monomial.numerator.coefficients.back() = 1.0L;
        return monomial;
    }

    std::string_view text_;
    ParseStatus status_ = ParseStatus::syntaxError;
    std::size_t faultAt_ = 0;
};

}  // namespace

ParsedTransferFunction ParseTransferFunction(std::string_view text) { return Parser(text).Run(); }

}  // namespace mivo

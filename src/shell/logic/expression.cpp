// Operator-precedence evaluation of parameter expressions with two stacks.
#include "shell/logic/expression.h"

#include "model/number_text.h"
#include "model/user_interface.h"
#include "platform/code_page.h"

#include <cmath>
#include <string>
#include <vector>

namespace mivo {
namespace {

constexpr std::size_t kMaxCharacters = 30;

// The text as the evaluator sees it: at most 30 characters, Latin letters upper-cased, no blanks.
// Characters beyond ASCII are never part of a number or an operator; each becomes one marker byte.
std::string Normalise(std::string_view text) {
    const auto characters = DecodeUtf8(text);
    std::string cut;
    for (std::size_t i = 0; i < characters.size() && i < kMaxCharacters; ++i) {
        const char32_t c = characters[i];
        if (c == U' ' || c == U'\t') continue;
        if (c >= U'a' && c <= U'z') cut += static_cast<char>(c - U'a' + U'A');
        else cut += c < 0x80 ? static_cast<char>(c) : '\x7f';
    }
    return cut;
}

bool IsOperatorChar(char c) { return c == '+' || c == '-' || c == '*' || c == '/' || c == '^'; }

int Precedence(char op) { return op == '^' ? 3 : (op == '*' || op == '/') ? 2 : 1; }

struct Operator {
    char symbol;
    int level;  // precedence raised by the parentheses around it
};

class Evaluator {
public:
    explicit Evaluator(std::string text) : text_(std::move(text)) {}

    ExpressionResult Run() {
        int depth = 0;
        for (;;) {
            // An operand: opening parentheses, then a number.
            while (pos_ < text_.size() && text_[pos_] == '(') {
                ++depth;
                ++pos_;
            }
            if (!ReadOperand()) return result_;
            // An operator, closing parentheses or the end.
            while (pos_ < text_.size() && text_[pos_] == ')') {
                if (depth == 0) return Fail(ExpressionFault::Malformed);
                --depth;
                ++pos_;
            }
            if (pos_ == text_.size()) break;
            const char op = text_[pos_];
            if (!IsOperatorChar(op)) return Fail(ExpressionFault::Malformed);
            ++pos_;
            const int level = depth * 4 + Precedence(op);
            // Left to right among equals: apply what is pending at this level or above first.
            while (!operators_.empty() && operators_.back().level >= level)
                if (!ApplyTop()) return result_;
            operators_.push_back({op, level});
        }
        if (depth != 0) return Fail(ExpressionFault::Malformed);
        while (!operators_.empty())
            if (!ApplyTop()) return result_;
        result_.value = values_.back();
        return result_;
    }

private:
    ExpressionResult Fail(ExpressionFault fault) {
        result_.fault = fault;
        return result_;
    }

    // The number token runs to the next operator or parenthesis; a sign at its start or after its "E"
    // is part of it.
    bool ReadOperand() {
        const std::size_t start = pos_;
        if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-')) ++pos_;
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            if (c == '(' || c == ')') break;
            if (IsOperatorChar(c) && !((c == '+' || c == '-') && pos_ > start && text_[pos_ - 1] == 'E')) break;
            ++pos_;
        }
        if (pos_ == start) {  // an operator or parenthesis where a number belongs
            Fail(ExpressionFault::Malformed);
            return false;
        }
        const auto number = ReadNumber(std::string_view(text_).substr(start, pos_ - start));
        if (!number) {
            Fail(ExpressionFault::NumberFormat);
            return false;
        }
        values_.push_back(*number);
        return true;
    }

    bool ApplyTop() {
        const char op = operators_.back().symbol;
        operators_.pop_back();
        const double b = values_.back();
        values_.pop_back();
        double& a = values_.back();
        switch (op) {
        case '+': a = a + b; break;
        case '-': a = a - b; break;
        case '*': a = a * b; break;
        case '/':
            if (std::fabs(b) < 1e-30) return Fail(ExpressionFault::Malformed), false;
            a = a / b;
            break;
        default: a = std::exp2(b * std::log2(std::fabs(a))); break;
        }
        if (!std::isfinite(a)) return Fail(ExpressionFault::Malformed), false;
        return true;
    }

    std::string text_;
    std::size_t pos_ = 0;
    std::vector<double> values_;
    std::vector<Operator> operators_;
    ExpressionResult result_;
};

}  // namespace

ExpressionResult EvaluateExpression(std::string_view text) { return Evaluator(Normalise(text)).Run(); }

bool EvaluateParameter(std::string_view text, double& target) {
    const ExpressionResult result = EvaluateExpression(text);
    switch (result.fault) {
    case ExpressionFault::None: target = result.value; return true;
    case ExpressionFault::NumberFormat:
        CurrentUserInterface().ShowMessage("Неверный числовой формат!", MessageKind::Error);
        return false;
    case ExpressionFault::Malformed:
        CurrentUserInterface().ShowMessage("Ошибка в выражении!", MessageKind::Error);
        return false;
    }
    return false;
}

}  // namespace mivo

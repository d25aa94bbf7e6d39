// The rule parser: a token reader over one UTF-8 line and the grammar of a rule.
#include "fuzzy/rule_parser.h"

namespace mivo {

namespace {

constexpr std::size_t kTokenLength = 30;  // characters of a token that count
constexpr int kMostOpen = 15;             // "(" open at once

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
// A CR is a blank so that a line end read as CR LF never becomes part of a word.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool Ends(char c) { return IsBlank(c) || c == '(' || c == ')'; }

class TokenReader {
public:
    explicit TokenReader(std::string_view line) : line_(line) {}

    // The next token, folded; empty at the end of the line.
    std::string Next() {
        while (pos_ < line_.size() && IsBlank(line_[pos_])) Advance();
        if (pos_ >= line_.size()) {
            column_ = character_ + 1;  // one past the end: the line ended early
            return {};
        }
        if (line_[pos_] == '(' || line_[pos_] == ')') {
            const char c = line_[pos_];
            Advance();
            return std::string(1, c);
        }
        column_ = character_ + 1;
        const std::size_t start = pos_;
        std::size_t kept = 0;  // byte length of the first kTokenLength characters
        std::size_t characters = 0;
        while (pos_ < line_.size() && !Ends(line_[pos_])) {
            Advance();
            if (pos_ >= line_.size() || !IsContinuation(line_[pos_])) {
                if (++characters <= kTokenLength) kept = pos_ - start;
            }
        }
        while (pos_ < line_.size() && IsBlank(line_[pos_])) Advance();
        return ToUpperName(line_.substr(start, kept));
    }

    int column() const { return column_; }

private:
    void Advance() {
        ++pos_;
        if (pos_ >= line_.size() || !IsContinuation(line_[pos_])) ++character_;
    }

    std::string_view line_;
    std::size_t pos_ = 0;
    int character_ = 0;  // characters before pos_
    int column_ = 1;     // column of the last word token
};

// A clause holds 16-bit indices, so names past the first 65536 cannot be referred to.
constexpr std::size_t kAddressable = 0x10000;

// An unnamed variable takes no part, so the end of the line never matches it.
int FindVariable(const FuzzyModel& model, const std::string& token) {
    if (token.empty()) return -1;
    for (std::size_t i = 0; i < model.variables.size() && i < kAddressable; ++i) {
        if (ToUpperName(model.variables[i].name) == token) return static_cast<int>(i);
    }
    return -1;
}

int FindFunction(const FuzzyModel& model, const std::string& token) {
    if (token.empty()) return -1;
    for (std::size_t i = 0; i < model.functions.size() && i < kAddressable; ++i) {
        if (ToUpperName(model.functions[i].name) == token) return static_cast<int>(i);
    }
    return -1;
}

class RuleCompiler {
public:
    RuleCompiler(FuzzyModel& model, std::string_view line) : model_(model), tokens_(line) {}

    RuleParseResult Run() {
        std::string token = tokens_.Next();
        if (token.empty()) return {};
        if (token != "ЕСЛИ") return Fail(RuleError::ExpectedIf);
        int open = 0;
        for (;;) {
            model_.clauses.push_back(RuleClause{});
            const std::size_t clause = model_.clauses.size() - 1;
            token = tokens_.Next();
            if (token == "НЕ") {
                model_.clauses[clause].flags = kClauseNot;
                token = tokens_.Next();
            }
            while (token == "(") {
                model_.clauses[clause].flags += kClauseOpenUnit;
                if (++open > kMostOpen) return Fail(RuleError::TooManyParentheses);
                token = tokens_.Next();
            }
            if (const RuleError e = ReadStatement(clause, token); e != RuleError::None) return Fail(e);
            token = tokens_.Next();
            while (token == ")") {
                if (open == 0) return Fail(RuleError::ExpectedConnective);
                model_.clauses[clause].flags += kClauseCloseUnit;
                --open;
                token = tokens_.Next();
            }
            if (token == "И") {
                model_.clauses[clause].flags |= kClauseAnd;
            } else if (token == "ТО") {
                break;
            } else if (token != "ИЛИ") {
                return Fail(RuleError::ExpectedConnective);
            }
        }
        if (open != 0) return Fail(RuleError::UnclosedParenthesis);
        for (;;) {
            model_.clauses.push_back(RuleClause{0, 0, kClauseConsequent});
            const std::size_t clause = model_.clauses.size() - 1;
            if (const RuleError e = ReadStatement(clause, tokens_.Next()); e != RuleError::None) return Fail(e);
            token = tokens_.Next();
            if (token.empty()) return {};
            if (token != "И") return Fail(RuleError::ExpectedAndOrEnd);
        }
    }

private:
    // "variable ЕСТЬ function", beginning with the variable's token that has already been read.
    RuleError ReadStatement(std::size_t clause, const std::string& variableToken) {
        const int variable = FindVariable(model_, variableToken);
        if (variable < 0) return RuleError::UnknownVariable;
        if (tokens_.Next() != "ЕСТЬ") return RuleError::ExpectedIs;
        const int term = FindFunction(model_, tokens_.Next());
        if (term < 0) return RuleError::UnknownFunction;
        if (model_.functions[static_cast<std::size_t>(term)].variable != variable) return RuleError::WrongVariable;
        model_.clauses[clause].variable = static_cast<std::uint16_t>(variable);
        model_.clauses[clause].term = static_cast<std::uint16_t>(term);
        return RuleError::None;
    }

    RuleParseResult Fail(RuleError error) {
        ClearRules(model_);
        return {error, tokens_.column()};
    }

    FuzzyModel& model_;
    TokenReader tokens_;
};

}  // namespace

RuleParseResult ParseRule(FuzzyModel& model, std::string_view line) { return RuleCompiler(model, line).Run(); }

std::string RuleErrorMessage(RuleError error) {
    switch (error) {
    case RuleError::None: return {};
    case RuleError::UnknownVariable: return "Неизвестная переменная.";
    case RuleError::ExpectedIs: return "Ожидается \"ЕСТЬ\".";
    case RuleError::UnknownFunction: return "Неизвестная функция принадлежности.";
    case RuleError::UnclosedParenthesis: return "Ожидается \")\"";
    case RuleError::ExpectedConnective: return "Ожидается \"И\", \"ИЛИ\" или \"ТО\".";
    case RuleError::ExpectedAndOrEnd: return "Ожидается \"И\" или конец строки.";
    case RuleError::ExpectedIf: return "Ожидается \"ЕСЛИ\"";
    case RuleError::TooManyParentheses: return "Слишком много \"(\"  (более 15)";
    case RuleError::WrongVariable: return "Переменная не является аргументом функции.";
    }
    return {};
}

}  // namespace mivo

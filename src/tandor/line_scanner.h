// Splits one source line into tokens: blanks, commas, comments, quotes and "#" operands.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tandor {

struct Token {
    std::string text;      // upper-cased outside quoted parts, at most 127 characters
    std::string_view raw;  // the same characters as written, inside the scanned line
};

class LineScanner {
public:
    static constexpr std::size_t kMaxTokenLength = 127;

    explicit LineScanner(std::string_view line) : line_(line) {}

    // The next token, or nothing at the end of the line or at a ";" comment. A "," after the
    // token is consumed.
    std::optional<Token> next();
    // True when another token is left on the line.
    bool hasMore();
    // The tokens up to the next "," (consumed) joined with single blanks: the operand text of
    // EQU, "=", .ORG and of each data item. Nothing when no token is left.
    std::optional<std::string> operandText();

private:
    void skipBlanks();
    // Consumes a "," after a token; true when there was one.
    bool consumeComma();

    std::string_view line_;
    std::size_t pos_ = 0;
    bool lastEndedWithComma_ = false;
};

}  // namespace tandor

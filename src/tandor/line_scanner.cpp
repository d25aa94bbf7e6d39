// Splits one source line into tokens: blanks, commas, comments, quotes and "#" operands.
#include "line_scanner.h"

#include <algorithm>

namespace tandor {
namespace {

// A carriage return counts as a blank so that it never becomes part of a token.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

void LineScanner::skipBlanks() {
    while (pos_ < line_.size() && isBlank(line_[pos_])) ++pos_;
}

bool LineScanner::consumeComma() {
    skipBlanks();
    if (pos_ < line_.size() && line_[pos_] == ',') {
        ++pos_;
        return true;
    }
    return false;
}

bool LineScanner::hasMore() {
    skipBlanks();
    return pos_ < line_.size() && line_[pos_] != ';';
}

std::optional<Token> LineScanner::next() {
    if (!hasMore()) return std::nullopt;
    std::size_t start = pos_;
    char quote = 0;
    while (pos_ < line_.size()) {
        char c = line_[pos_];
        if (quote == 0) {
            if (isBlank(c) || c == ',' || c == ';') break;
            if (c == '\'' || c == '"') {
                quote = c;
            } else if (c == '#') {
                // Blanks right after "#" belong to the token, up to the next non-blank character.
                ++pos_;
                while (pos_ < line_.size() && isBlank(line_[pos_])) ++pos_;
                continue;
            }
        } else if (c == quote) {
            quote = 0;
        }
        ++pos_;
    }
    Token token;
    token.raw = line_.substr(start, std::min(pos_ - start, kMaxTokenLength));
    token.text.assign(token.raw);
    quote = 0;
    for (char& c : token.text) {
        if (quote == 0) {
            if (c == '\'' || c == '"') {
                quote = c;
            } else {
                c = upper(c);
            }
        } else if (c == quote) {
            quote = 0;
        }
    }
    lastEndedWithComma_ = consumeComma();
    return token;
}

std::optional<std::string> LineScanner::operandText() {
    std::optional<Token> first = next();
    if (!first) return std::nullopt;
    std::string text = std::move(first->text);
    while (!lastEndedWithComma_) {
        std::optional<Token> more = next();
        if (!more) break;
        text += ' ';
        text += more->text;
    }
    return text;
}

}  // namespace tandor

// Splits one source line into tokens: blanks, commas, comments, quotes and "#" operands.
#include "line_scanner.h"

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
  Token token;
  char quote = 0;
  while (pos_ < line_.size()) {
    char c = line_[pos_];
    if (quote == 0) {
      if (isBlank(c) || c == ',' || c == ';') break;
      if (c == '\'' || c == '"') quote = c;
    } else if (c == quote) {
      quote = 0;
    }
    ++pos_;
    if (token.text.size() < kMaxTokenLength) {
      token.raw.push_back(c);
      token.text.push_back(quote == 0 ? upper(c) : c);
    }
    // Blanks right after "#" belong to the token, up to the next non-blank character.
    if (c == '#' && quote == 0) {
      while (pos_ < line_.size() && isBlank(line_[pos_])) {
        if (token.text.size() < kMaxTokenLength) {
          token.raw.push_back(line_[pos_]);
          token.text.push_back(line_[pos_]);
        }
        ++pos_;
      }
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

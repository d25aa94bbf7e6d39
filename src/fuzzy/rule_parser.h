// The rule language: one line "ЕСЛИ ... ТО ..." compiled into clauses, with the column of an error.
#pragma once

#include <string>
#include <string_view>

#include "fuzzy/fuzzy_model.h"
#include "fuzzy/upper_name.h"

namespace mivo {

enum class RuleError {
    None = 0,
    UnknownVariable = 1,
    ExpectedIs = 2,  // "ЕСТЬ" missing
    UnknownFunction = 3,
    UnclosedParenthesis = 4,  // "(" left open before "ТО"
    ExpectedConnective = 5,   // neither "И", "ИЛИ" nor "ТО", or a ")" with nothing open
    ExpectedAndOrEnd = 6,     // after a consequent neither "И" nor the end of the line
    ExpectedIf = 7,
    TooManyParentheses = 8,  // more than 15 "(" open at once
    WrongVariable = 9,       // the function belongs to another variable
};

struct RuleParseResult {
    RuleError error = RuleError::None;
    int column = 0;  // 1-based, in characters; 0 when the line was accepted or blank
    bool ok() const { return error == RuleError::None; }
};

// Appends the clauses of one rule. On an error every clause of the model is released, so a failed
// compile of a rule text leaves the model without rules.
RuleParseResult ParseRule(FuzzyModel& model, std::string_view line);

// The text shown for an error; the error window shows it with error code 20 + number.
std::string RuleErrorMessage(RuleError error);

}  // namespace mivo

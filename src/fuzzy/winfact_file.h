// The WinFACT fuzzy file ".fuz": a text file in code page 1251 with CR LF line ends.
//
// | lines            | content                                                                  |
// |------------------|--------------------------------------------------------------------------|
// | 8                | comments beginning with "!"                                              |
// | 1                | number of variables                                                      |
// | per variable     | name; "A" (output) or "E"; range "min max 1 1"; number of functions;     |
// |                  | per function: name, abbreviation, type (0 triangle, 1 trapezoid),         |
// |                  | shape "x0 x2 y1 0 x1" or "x0 x3 y1 x1 x2"                                |
// | 1                | number of rules                                                          |
// | per rule         | per variable the 1-based function among that variable's functions in     |
// |                  | 3 characters and a blank ("  0 " for none), then "1.000000"              |
// | 4                | "MAX_MIN" or "MAX_DOT", "SPN", "HOLD", " 0.0000000000E+0000"             |
//
// Reals are in the 23-character export form.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "fuzzy/file_result.h"
#include "fuzzy/fuzzy_model.h"

namespace mivo {

// The file text (code page 1251), or NotExpressible when the model has a function that is neither a
// triangle nor a trapezoid with zero ends and a level top, a premise with "ИЛИ", a rule with more than
// one consequent, or a clause whose function is not one of its variable's functions.
FuzzyFileResult EncodeWinFact(const FuzzyModel& model, std::string& text);

struct WinFactLoad {
    FuzzyFileResult result;
    std::size_t outputVariable = 0;  // the last variable marked "A"; 0 when none is
};

// On success the model is replaced (MAX_DOT unless the file says MAX_MIN); otherwise it is unchanged.
WinFactLoad DecodeWinFact(std::string_view text, FuzzyModel& model);

// Writes nothing when the model cannot be expressed.
FuzzyFileResult SaveWinFact(const FuzzyModel& model, const std::string& path);
WinFactLoad LoadWinFact(FuzzyModel& model, const std::string& path);

}  // namespace mivo

// The membership-function text file for MATHCAD: the points "x y " of one function on one line.
#pragma once

#include <string>
#include <string_view>

#include "fuzzy/file_result.h"
#include "fuzzy/fuzzy_model.h"

namespace mivo {

// Each point as x, a blank, y, a blank, in the 23-character export form; no line end.
std::string FormatFunctionText(const Shape& points);
// Numbers read in pairs up to the end; a pair counts only when a blank or line end follows its
// second number; y is limited to 0..1. A word that is not a number makes the file malformed.
FuzzyFileResult ParseFunctionText(std::string_view text, Shape& points);

FuzzyFileResult SaveFunctionText(const std::string& path, const Shape& points);
FuzzyFileResult LoadFunctionText(const std::string& path, Shape& points);

}  // namespace mivo

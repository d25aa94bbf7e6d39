// Two-letter abbreviations of function names for the WinFACT file, unique within one file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace mivo {

// The abbreviations already given out in the file being written (code page 1251 bytes).
using AbbreviationList = std::vector<std::string>;

// For a name (code page 1251 bytes) the first free pair of the characters at positions a and b,
// a = 1 .. n-1 outside, b = 2 .. n inside; when none is free, or the name is shorter than 2, random
// capital pairs from the program's generator; empty after 1000 taken ones. The result is added to
// `used`.
std::string MakeAbbreviation(std::string_view name, AbbreviationList& used);

}  // namespace mivo

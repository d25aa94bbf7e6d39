// The choices of one generation as they are typed: the variable block's address, the checks made
// before the file is asked for, and the file name offered for a language.
#pragma once

#include "codegen/code_language.h"
#include "codegen/controller_generator.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mivo {

// Hexadecimal (8051, 8096) or octal (DEC) digits with an optional suffix "h" or "o"; 16 bits.
std::optional<std::uint16_t> ParseVariableBase(std::string text, CodeLanguage language);
// How the address edit shows a base: "64h" (8051), "0034h" (8096), "060000o" (DEC).
std::string VariableBaseText(std::uint16_t base, CodeLanguage language);
// The longest text the address edit takes.
int VariableBaseLength(CodeLanguage language);
// A typed character as the address edit takes it (upper case), or nothing when it is refused.
std::optional<char> VariableBaseKey(char typed);
// The address text with its suffix letter at the end.
std::string WithBaseSuffix(std::string text, CodeLanguage language);

// The language dialog's fields as typed.
struct CodeFields {
    std::vector<int> inputPoints;  // view point indexes of the selected rows, in row order
    std::vector<int> outputPoints;
    CodeLanguage language = CodeLanguage::Pascal;
    std::string tick;
    std::string base;  // read for the languages with a variable block only
    bool is386 = false;
};

// The field a refusal takes the focus to.
enum class CodeField { None, Tick, Base };

struct CodeFieldsCheck {
    std::string message;  // empty when the fields are accepted
    CodeField focus = CodeField::None;
    std::optional<double> tick;  // the tick once it reads, even when it is too short
    CodeRequest request;         // the generation the fields ask for, its file name still the default
};

// The checks in the order the user meets them: the points, the tick, the address.
CodeFieldsCheck CheckCodeFields(const CodeFields& fields);

// The file name offered for `language`: the name part of `current` up to its first "." and the
// language's extension.
std::string OfferedCodeFileName(std::string_view current, CodeLanguage language);

}  // namespace mivo

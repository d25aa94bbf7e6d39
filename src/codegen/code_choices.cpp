// The address texts, the checks of the language dialog's fields and the offered file name.
#include "codegen/code_choices.h"

#include "model/number_text.h"

#include <cstdio>

namespace mivo {

namespace {

// Turns the typed choices of a generation into a checked request. The address functions convert
// between digits with a suffix letter and a 16-bit number, octal for DEC and hexadecimal
// otherwise. CheckCodeFields stops at the first field it refuses and returns a message, with the
// field to focus on for the tick and the address.
char BaseSuffix(CodeLanguage language) { return language == CodeLanguage::Dec ? 'o' : 'h'; }

}  // namespace

std::optional<std::uint16_t> ParseVariableBase(std::string text, CodeLanguage language) {
    const bool octal = language == CodeLanguage::Dec;
    // Setting bit 0x20 folds the suffix to lower case, so "64H" reads like "64h". Neither suffix
    // letter is a digit in its base, so removing it loses nothing.
    if (!text.empty() && (text.back() | 0x20) == BaseSuffix(language)) text.pop_back();
    if (text.empty()) return std::nullopt;
    unsigned value = 0;
    for (const char c : text) {
        int digit = -1;
        if (c >= '0' && c <= '9') digit = c - '0';
        if (!octal && (c | 0x20) >= 'a' && (c | 0x20) <= 'f') digit = (c | 0x20) - 'a' + 10;
        if (digit < 0 || digit >= (octal ? 8 : 16)) return std::nullopt;
        // "64h" gives 6 * 16 + 4 = 100, and "060000o" gives 24576.
        value = value * (octal ? 8 : 16) + static_cast<unsigned>(digit);
        // Tested after each digit, so value is at most FFFFh before the next multiplication and
        // cannot overflow, however long the text is.
        if (value > 0xFFFF) return std::nullopt;
    }
    return static_cast<std::uint16_t>(value);
}

std::string VariableBaseText(std::uint16_t base, CodeLanguage language) {
    char text[16];
    // The first "o" after 06 is the octal conversion and the second is the literal suffix.
    if (language == CodeLanguage::Dec) std::snprintf(text, sizeof text, "%06oo", unsigned{base});
    else if (language == CodeLanguage::Asm96) std::snprintf(text, sizeof text, "%04Xh", unsigned{base});
    else std::snprintf(text, sizeof text, "%02Xh", unsigned{base});
    return text;
}

// Matches the largest 16-bit base: "177777o" has seven characters and "FFFFh" five.
int VariableBaseLength(CodeLanguage language) { return language == CodeLanguage::Dec ? 7 : 5; }

// The language is not known here, so 8, 9 and A to F pass for DEC too, and ParseVariableBase
// refuses them later. The suffix letters are not accepted as keys; WithBaseSuffix adds them.
std::optional<char> VariableBaseKey(char typed) {
    const char upper = typed >= 'a' && typed <= 'z' ? static_cast<char>(typed - 'a' + 'A') : typed;
    if ((upper >= '0' && upper <= '9') || (upper >= 'A' && upper <= 'F')) return upper;
    return std::nullopt;
}

std::string WithBaseSuffix(std::string text, CodeLanguage language) {
    if (text.empty() || text.back() != BaseSuffix(language)) text += BaseSuffix(language);
    return text;
}

CodeFieldsCheck CheckCodeFields(const CodeFields& fields) {
    CodeFieldsCheck check;
    CodeRequest& request = check.request;
    request.inputPoints = fields.inputPoints;
    request.outputPoints = fields.outputPoints;
    request.language = fields.language;
    request.is386 = fields.is386 && fields.language == CodeLanguage::Asm86;
    if (auto fault = CodePointsFault(request)) {
        check.message = std::move(*fault);
        return check;
    }
    check.tick = ReadNumber(fields.tick);
    // Written as a negated >= so that a NaN, for which every comparison is false, is refused as
    // well.
    if (!check.tick || !(*check.tick >= kSmallestTick)) {
        check.message = check.tick ? "Недопустимое значение параметра!" : "Неверный числовой формат!";
        check.focus = CodeField::Tick;
        return check;
    }
    request.tick = *check.tick;
    if (HasVariableBlock(fields.language)) {
        request.base = ParseVariableBase(fields.base, fields.language);
        if (!request.base) {
            check.message = "Неверный адрес блока переменных!";
            check.focus = CodeField::Base;
        }
    }
    return check;
}

std::string OfferedCodeFileName(std::string_view current, CodeLanguage language) {
    const std::size_t slash = current.find_last_of('/');
    std::string_view name = slash == std::string_view::npos ? current : current.substr(slash + 1);
    // Cuts at the first dot, not the last: "work/loop.v2.c" leaves "loop".
    name = name.substr(0, name.find('.'));
    return std::string(name) + "." + std::string(LanguageExtension(language));
}

}  // namespace mivo

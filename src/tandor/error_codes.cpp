// Console messages of the assembly error codes.
#include "error_codes.h"

namespace tandor {

// Maps an assembly error code to the text that the driver prints below the line number and file
// name. The views refer to string literals, so they stay valid for the whole run and the caller
// need not copy them. A new code needs its own case here, or its message will be empty.
std::string_view errorMessage(int code) {
    switch (code) {
    case kDuplicateName: return "Такой идентификатор уже есть.";
    case kExpressionSyntax: return "Ошибка в выражении.";
    case kTooManyParentheses: return "Слишком много скобок.";
    case kUnknownIdentifier: return "Неизвестный идентификатор.";
    case kSyntaxError: return "Синтаксическая ошибка";
    case kAddressingUndefined: return "Адресация не определена.";
    case kExpressionExpected: return "Ожидается выражение.";
    case kFileNameExpected: return "Ожидается имя файла.";
    case kFileError: return "Ошибка в файле.";
    case kNestedIfdef: return "Недопускается вложенных .IFDEF .ENDIF.";
    case kIfdefMissing: return "IFDEF не найден.";
    case kContinuationExpected: return "Ожидается продолжение.";
    case kParametersExpected: return "Ожидаются параметры.";
    case kExtraCharacters: return "Лишние символы в строке.";
    case kBadAddressing: return "Неверная адресация.";
    case kAddressTooFar: return "Адрес слишком далек.";
    case kNoCode: return "Ниодна команда кода не найдена.";
    case kDefineAfterIfdef: return "Найдено .DEFINE, но .IFDEF уже был.";
    case kPhaseError: return "Адрес во втором проходе вышел за пределы образа.";
    // Reached by 0 and by numbers that have no code, such as 5, 6 and 13; the driver then prints
    // an empty line.
    default: return "";
    }
}

}  // namespace tandor

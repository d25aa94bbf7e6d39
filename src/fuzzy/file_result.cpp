// Messages for the outcomes of the fuzzy controller's file operations.
#include "fuzzy/file_result.h"

namespace mivo {

std::string FuzzyFileResult::Message() const {
    switch (status) {
    case FuzzyFileStatus::Ok: return {};
    case FuzzyFileStatus::ReadFailed:
    case FuzzyFileStatus::Malformed: return "Ошибка в чтении файла!";
    case FuzzyFileStatus::WriteFailed: return "Ошибка в записи файла!";
    case FuzzyFileStatus::NotExpressible: return "Данные не могут быть сохранены в формате WinFACT.";
    }
    return {};
}

}  // namespace mivo

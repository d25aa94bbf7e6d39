// The outcome of reading or writing one of the fuzzy controller's files.
#pragma once

#include <string>

namespace mivo {

enum class FuzzyFileStatus {
    Ok,
    ReadFailed,      // the file could not be opened or read
    WriteFailed,     // the file could not be written; the previous file is kept
    Malformed,       // the data are not a valid file of this kind; the model is unchanged
    NotExpressible,  // the model cannot be written in the WinFACT format; nothing is written
};

struct FuzzyFileResult {
    FuzzyFileStatus status = FuzzyFileStatus::Ok;
    std::string detail;  // what was wrong, in English, for logs and tests

    bool ok() const { return status == FuzzyFileStatus::Ok; }
    // The text the editor shows for this outcome (empty when it went well).
    std::string Message() const;

    static FuzzyFileResult Malformed(std::string detail) { return {FuzzyFileStatus::Malformed, std::move(detail)}; }
};

}  // namespace mivo

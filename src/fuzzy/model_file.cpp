// Writing and reading the fuzzy model file.
#include "fuzzy/model_file.h"

#include <cstring>
#include <utility>

#include "fuzzy/binary_fields.h"
#include "fuzzy/file_bytes.h"
#include "fuzzy/list_marks.h"
#include "fuzzy/model_check.h"
#include "model/byte_cursor.h"

namespace mivo {

namespace {

// Turns a fuzzy model into a byte image and back, and moves that image to and from disk. Encoding
// writes the signature, the method byte and then the functions, clauses and variables as three
// marked lists. Decoding reads them in the same order, so the two sides have to change together.
// It fills a separate model first and hands that over only once the references between the lists
// have been checked.
constexpr char kSignature[] = "Fuzzy model file. Version 1.0\r\n";
// The subtraction leaves out the terminating NUL: 29 visible characters plus CR LF.
constexpr std::size_t kSignatureSize = sizeof kSignature - 1;  // 31
constexpr std::size_t kNameField = 13;

void Write(ByteWriter& out, const FuzzyModel& model) {
    out.Bytes(kSignature, kSignatureSize);
    out.U8(static_cast<std::uint8_t>(model.method));
    // No count is stored for a list. A mark precedes each item and an end mark closes the list,
    // even an empty one, which is how the reader finds its length.
    for (const MembershipFunction& f : model.functions) {
        out.U8(kItemMark);
        WriteFunction(out, f, kNameField);
    }
    out.U8(kEndMark);
    for (const RuleClause& c : model.clauses) {
        out.U8(kItemMark);
        WriteClause(out, c);
    }
    out.U8(kEndMark);
    for (const FuzzyVariable& v : model.variables) {
        out.U8(kItemMark);
        WriteNameField(out, v.name, kNameField);
    }
    out.U8(kEndMark);
}

}  // namespace

std::vector<std::uint8_t> EncodeModelFile(const FuzzyModel& model) {
    ByteWriter out(true);
    Write(out, model);
    return out.TakeBytes();
}

FuzzyFileResult DecodeModelFile(const std::vector<std::uint8_t>& bytes, FuzzyModel& model) {
    const auto truncated = [] { return FuzzyFileResult::Malformed("the model file ends early"); };
    ByteReader in(bytes);
    char signature[kSignatureSize];
    if (!in.Bytes(signature, kSignatureSize) || std::memcmp(signature, kSignature, kSignatureSize) != 0) {
        return FuzzyFileResult::Malformed("not a fuzzy model file");
    }
    FuzzyModel loaded;
    const std::uint8_t method = in.U8();
    // Tested before the value is used, so that a file ending here is reported as cut short and not
    // as an unknown method.
    if (!in.ok()) return truncated();
    if (!ReadMethod(method, loaded.method)) return FuzzyFileResult::Malformed("method " + std::to_string(method));

    FuzzyFileResult error;
    while (NextItem(in, "function", error)) {
        MembershipFunction f;
        if (!ReadFunction(in, kNameField, f)) return FuzzyFileResult::Malformed("bad function");
        AddFunction(loaded, std::move(f));
    }
    // NextItem also ends the loop when it fails, so only `error` tells a closed list from a broken
    // one.
    if (!error.ok()) return error;
    while (NextItem(in, "clause", error)) {
        RuleClause c;
        if (!ReadClause(in, c)) return truncated();
        loaded.clauses.push_back(c);
    }
    if (!error.ok()) return error;
    while (NextItem(in, "variable", error)) {
        const auto name = ReadNameField(in, kNameField);
        if (!name) return FuzzyFileResult::Malformed("bad variable name");
        AddVariable(loaded, *name);
    }
    if (!error.ok()) return error;
    // Has to wait until here: functions and clauses refer to variables by index, and the variables
    // come last in the file.
    if (FuzzyFileResult check = CheckModelReferences(loaded); !check.ok()) return check;
    model = std::move(loaded);
    return {};
}

FuzzyFileResult SaveModelFile(const FuzzyModel& model, const std::string& path) {
    if (!WriteFileReplacing(path, EncodeModelFile(model))) return {FuzzyFileStatus::WriteFailed, path};
    return {};
}

FuzzyFileResult LoadModelFile(FuzzyModel& model, const std::string& path) {
    const auto bytes = ReadFileBytes(path);
    if (!bytes) return {FuzzyFileStatus::ReadFailed, path};
    return DecodeModelFile(*bytes, model);
}

}  // namespace mivo

// Writing and reading the fuzzy controller block's payload.
#include "fuzzy/controller_payload.h"

#include <utility>

#include "fuzzy/binary_fields.h"
#include "fuzzy/list_marks.h"
#include "fuzzy/model_check.h"

namespace mivo {

namespace {
// Stores a fuzzy model as two leading bytes and three lists: variables, clauses, functions. The
// lists carry no counts; a mark precedes each item and an end mark closes each list, so writer and
// reader must keep the same order. The reader fills a local model and hands it over after the last
// check.
constexpr std::size_t kNameField = 65;
constexpr std::uint8_t kHighestOutputVariable = 3;
}  // namespace

void WriteControllerPayload(ByteWriter& out, const FuzzyModel& model, std::uint8_t outputVariable) {
    // Written as given, while the reader rejects values above 3, so the caller must pass 0..3.
    out.U8(outputVariable);
    out.U8(static_cast<std::uint8_t>(model.method));
    for (const FuzzyVariable& v : model.variables) {
        out.U8(kItemMark);
        WriteNameField(out, v.name, kNameField);
    }
    out.U8(kEndMark);
    for (const RuleClause& c : model.clauses) {
        out.U8(kItemMark);
        WriteClause(out, c);
    }
    out.U8(kEndMark);
    for (const MembershipFunction& f : model.functions) {
        out.U8(kItemMark);
        WriteFunction(out, f, kNameField);
    }
    out.U8(kEndMark);
}

FuzzyFileResult ReadControllerPayload(ByteReader& in, FuzzyModel& model, std::uint8_t& outputVariable) {
    const auto truncated = [] { return FuzzyFileResult::Malformed("the fuzzy controller data end early"); };
    FuzzyModel loaded;
    const std::uint8_t output = in.U8();
    const std::uint8_t method = in.U8();
    if (!in.ok()) return truncated();
    if (output > kHighestOutputVariable) return FuzzyFileResult::Malformed("output variable " + std::to_string(output));
    if (!ReadMethod(method, loaded.method)) return FuzzyFileResult::Malformed("method " + std::to_string(method));

    FuzzyFileResult error;
    // NextItem returns false both at the end mark and on an error, hence the test of `error` after
    // each loop.
    while (NextItem(in, "variable", error)) {
        const auto name = ReadNameField(in, kNameField);
        if (!name) return FuzzyFileResult::Malformed("bad variable name");
        AddVariable(loaded, *name);
    }
    if (!error.ok()) return error;
    while (NextItem(in, "clause", error)) {
        RuleClause c;
        if (!ReadClause(in, c)) return truncated();
        loaded.clauses.push_back(c);
    }
    if (!error.ok()) return error;
    while (NextItem(in, "function", error)) {
        MembershipFunction f;
        if (!ReadFunction(in, kNameField, f)) return FuzzyFileResult::Malformed("bad function");
        AddFunction(loaded, std::move(f));
    }
    if (!error.ok()) return error;
    // This check has to wait for all three lists, because clauses are stored before the functions
    // whose indices they hold.
    if (FuzzyFileResult check = CheckModelReferences(loaded); !check.ok()) return check;
    // The caller's objects are first touched here, past the last failing return.
    model = std::move(loaded);
    outputVariable = output;
    return {};
}

}  // namespace mivo

// Reading and writing the name and point fields of the binary forms.
#include "fuzzy/binary_fields.h"

#include <algorithm>
#include <vector>

#include "platform/code_page.h"

namespace mivo {

// Converts names, point lists, clauses and functions to and from their stored bytes. Each reader
// takes the fields in the order its writer puts them, and WriteFunction and ReadFunction are built
// from the name and point routines. `fieldSize` must be at least 1 and equal on both sides: with
// 65, a five-byte name takes 1 + 5 + 59 zero bytes.
void WriteNameField(ByteWriter& out, std::string_view name, std::size_t fieldSize) {
    std::string bytes = FromUtf8(CodePage::Cp1251, CutName(name));
    bytes.resize(std::min({bytes.size(), kNameLength, fieldSize - 1}));
    out.U8(static_cast<std::uint8_t>(bytes.size()));
    out.Bytes(bytes.data(), bytes.size());
    out.Zeros(fieldSize - 1 - bytes.size());
}

std::optional<std::string> ReadNameField(ByteReader& in, std::size_t fieldSize) {
    // The whole field is read at once, so the cursor ends after the padding whatever the length
    // byte says.
    std::vector<std::uint8_t> field(fieldSize);
    if (!in.Bytes(field.data(), fieldSize)) return std::nullopt;
    const std::size_t length = field[0];
    if (length > fieldSize - 1) return std::nullopt;
    const std::string_view bytes(reinterpret_cast<const char*>(field.data() + 1), std::min(length, kNameLength));
    return ToUtf8(CodePage::Cp1251, bytes);
}

void WritePoints(ByteWriter& out, const Shape& points) {
    out.U32(static_cast<std::uint32_t>(points.size()));
    for (const ShapePoint& p : points) {
        out.F64(p.x);
        out.F64(p.y);
    }
}

bool ReadPoints(ByteReader& in, Shape& points) {
    const std::uint32_t count = in.U32();
    // A point takes 16 bytes, two f64. Dividing the remainder avoids an overflow of count * 16;
    // with 40 bytes left, 2 points pass and 3 do not.
    if (!in.ok() || count > in.remaining() / 16) return false;
    points.resize(count);
    for (ShapePoint& p : points) {
        p.x = in.F64();
        p.y = in.F64();
    }
    return in.ok();
}

void WriteClause(ByteWriter& out, const RuleClause& clause) {
    out.U16(clause.variable);
    out.U16(clause.term);
    out.U16(clause.flags);
}

bool ReadClause(ByteReader& in, RuleClause& clause) {
    clause.variable = in.U16();
    clause.term = in.U16();
    clause.flags = in.U16();
    return in.ok();
}

void WriteFunction(ByteWriter& out, const MembershipFunction& f, std::size_t fieldSize) {
    WriteNameField(out, f.name, fieldSize);
    WritePoints(out, f.points);
    out.I32(f.variable);
}

// On failure `f` may already hold new points, so the caller should discard it.
bool ReadFunction(ByteReader& in, std::size_t fieldSize, MembershipFunction& f) {
    auto name = ReadNameField(in, fieldSize);
    if (!name || !ReadPoints(in, f.points)) return false;
    f.name = std::move(*name);
    f.variable = in.I32();
    return in.ok();
}

}  // namespace mivo

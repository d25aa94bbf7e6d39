// Fields shared by the binary forms: fixed-width names, point lists, clauses and functions.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "fuzzy/fuzzy_model.h"
#include "model/byte_cursor.h"

namespace mivo {

// Writes at most kNameLength characters; `fieldSize` counts the length byte.
void WriteNameField(ByteWriter& out, std::string_view name, std::size_t fieldSize);
// The UTF-8 name, cut to kNameLength characters; empty when the data end early or the length byte
// claims more characters than the field holds.
std::optional<std::string> ReadNameField(ByteReader& in, std::size_t fieldSize);

// A u32 count n followed by n pairs of f64 (x, y).
void WritePoints(ByteWriter& out, const Shape& points);
// False when the count claims more points than the data hold (nothing is allocated then).
bool ReadPoints(ByteReader& in, Shape& points);

// variable u16, term u16, flags u16.
void WriteClause(ByteWriter& out, const RuleClause& clause);
bool ReadClause(ByteReader& in, RuleClause& clause);

// A name field of `fieldSize` bytes, the points, the variable as i32. Read as stored: not normalised.
void WriteFunction(ByteWriter& out, const MembershipFunction& f, std::size_t fieldSize);
bool ReadFunction(ByteReader& in, std::size_t fieldSize, MembershipFunction& f);

}  // namespace mivo

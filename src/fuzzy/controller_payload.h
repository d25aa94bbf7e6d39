// The fuzzy controller block's payload in project files, the undo history and the region buffer.
//
// | size              | content                                                              |
// |-------------------|----------------------------------------------------------------------|
// | 1                 | output variable (0..3)                                               |
// | 1                 | method (0 MAX_DOT, 1 MAX_MIN)                                        |
// | 1 + 65 each       | per variable: byte 1, name field of 65 bytes                         |
// | 1                 | byte 0                                                               |
// | 1 + 6 each        | per clause: byte 1, variable u16, term u16, flags u16               |
// | 1                 | byte 0                                                               |
// | 1 + 65 + 4 + 16n + 4 each | per function: byte 1, name field, u32 n, n pairs (x, y) f64, i32 variable |
// | 1                 | byte 0                                                               |
//
// Little-endian; a name field is a length byte, at most 12 characters in code page 1251, zeros.
#pragma once

#include <cstdint>

#include "fuzzy/file_result.h"
#include "fuzzy/fuzzy_model.h"
#include "model/byte_cursor.h"

namespace mivo {

// Both passes of a save (measuring and copying) advance the writer by the same amount.
void WriteControllerPayload(ByteWriter& out, const FuzzyModel& model, std::uint8_t outputVariable);

// Reads the payload at the cursor. Functions and clauses are taken as stored, without normalisation;
// variable values are 0. On success the model and the output variable are replaced; otherwise both
// are left as they were and the result says what was wrong.
FuzzyFileResult ReadControllerPayload(ByteReader& in, FuzzyModel& model, std::uint8_t& outputVariable);

}  // namespace mivo

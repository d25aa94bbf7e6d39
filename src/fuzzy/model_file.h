// The fuzzy model file ".fz".
//
// | size                      | content                                                        |
// |---------------------------|----------------------------------------------------------------|
// | 31                        | "Fuzzy model file. Version 1.0" CR LF                          |
// | 1                         | method (0 MAX_DOT, 1 MAX_MIN)                                  |
// | 1 + 13 + 4 + 16n + 4 each | per function: byte 1, name field of 13 bytes, u32 n,           |
// |                           | n pairs (x, y) f64, i32 variable                               |
// | 1                         | byte 0                                                         |
// | 1 + 6 each                | per clause: byte 1, variable u16, term u16, flags u16          |
// | 1                         | byte 0                                                         |
// | 1 + 13 each               | per variable: byte 1, name field of 13 bytes                   |
// | 1                         | byte 0                                                         |
//
// Little-endian. The file keeps neither the block's output variable nor the variable values.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "fuzzy/file_result.h"
#include "fuzzy/fuzzy_model.h"

namespace mivo {

std::vector<std::uint8_t> EncodeModelFile(const FuzzyModel& model);
// On success the model is replaced (variable values 0); otherwise it is left as it was.
FuzzyFileResult DecodeModelFile(const std::vector<std::uint8_t>& bytes, FuzzyModel& model);

FuzzyFileResult SaveModelFile(const FuzzyModel& model, const std::string& path);
FuzzyFileResult LoadModelFile(FuzzyModel& model, const std::string& path);

}  // namespace mivo

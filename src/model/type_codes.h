// The type codes of parts: one constant for each row of the table of part types, and the ranges.
#pragma once

#include <cstdint>

namespace mivo {

using TypeCode = std::uint16_t;

#define MIVO_PART_TYPE(constant, code, typeName, name, blockClass, editor, paramBlock) \
    inline constexpr TypeCode constant = code;
#include "model/block_types.def"

// The ranges the program tells parts apart by.
inline constexpr TypeCode kLastBlockCode = 0x1FFE;  // codes below 0x1FFF are ordinary blocks
inline constexpr TypeCode kLastBlockOrMacroCode = 0x2FFF;
// What files and the region buffer write for a cell that holds no part.
inline constexpr TypeCode kEmptyCellCode = 0xFFFF;

inline constexpr bool IsBlockCode(TypeCode code) { return code <= kLastBlockOrMacroCode; }
inline constexpr bool IsTerminalCode(TypeCode code) { return code >= kTerminalTopCode && code <= kTerminalOutputCode; }

}  // namespace mivo

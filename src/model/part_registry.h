// The registry of type codes: what each code is called, its compile class and property editor,
// and the factory that makes a part of it.
#pragma once

#include "model/part.h"

#include <memory>
#include <span>
#include <string_view>

namespace mivo {

// Type codes with a meaning of their own in the model core.
inline constexpr TypeCode kConstantGeneratorCode = 0;
inline constexpr TypeCode kLastBlockCode = 0x1FFE;  // codes below 0x1FFF are ordinary blocks
inline constexpr TypeCode kMacroBlockCode = 0x2000;
inline constexpr TypeCode kLastBlockOrMacroCode = 0x2FFF;
inline constexpr TypeCode kConnectionCellCode = 0x3000;
inline constexpr TypeCode kTerminalTopCode = 0x4000;
inline constexpr TypeCode kTerminalLeftCode = 0x4001;
inline constexpr TypeCode kTerminalBottomCode = 0x4002;
inline constexpr TypeCode kTerminalOutputCode = 0x4003;
inline constexpr TypeCode kCommentCode = 0x4010;

inline constexpr bool IsBlockCode(TypeCode code) { return code <= kLastBlockOrMacroCode; }
inline constexpr bool IsTerminalCode(TypeCode code) {
    return code >= kTerminalTopCode && code <= kTerminalOutputCode;
}

inline constexpr int kNoBlockClass = -1;

struct PartType {
    TypeCode code;
    std::string_view typeName;  // the class that implements it
    std::string_view name;      // what GetName returns
    int blockClass;             // kNoBlockClass for parts that are not blocks
    std::uint8_t editorKind;
    bool paramBlock;  // derives from ParamBlock
};

// The whole table, in code order.
std::span<const PartType> PartTypes();
const PartType* FindPartType(TypeCode code);

using PartFactory = std::unique_ptr<Part> (*)();

// The block library installs the factory of each block type it implements; a code without one is made
// as a plain block of its registry kind that computes nothing.
void InstallPartFactory(TypeCode code, PartFactory factory);

// A new part of the type with its defaults and `typeCode` written; empty for a code not in the table.
std::unique_ptr<Part> CreatePart(TypeCode code);

inline Block* AsBlock(Part* part) { return part && IsBlockCode(part->typeCode) ? dynamic_cast<Block*>(part) : nullptr; }
inline const Block* AsBlock(const Part* part) {
    return part && IsBlockCode(part->typeCode) ? dynamic_cast<const Block*>(part) : nullptr;
}

}  // namespace mivo

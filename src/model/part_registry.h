// The registry of type codes: what each code is called, its compile class and property editor,
// and the factory that makes a part of it.
#pragma once

#include "model/part.h"

#include <memory>
#include <optional>
#include <span>
#include <string_view>

namespace mivo {

inline constexpr std::nullopt_t kNoBlockClass = std::nullopt;

struct PartType {
    TypeCode code;
    std::string_view typeName;             // the class that implements it
    std::string_view name;                 // what GetName returns
    std::optional<BlockClass> blockClass;  // kNoBlockClass for parts that are not blocks
    mivo::EditorKind editorKind;
    bool paramBlock;  // derives from ParamBlock
};

// The whole table, in code order.
std::span<const PartType> PartTypes();
const PartType* FindPartType(TypeCode code);

using PartFactory = std::unique_ptr<Part> (*)();

// The block library installs the factory of each block type it implements; a code without one is made
// as a plain block of its registry kind that computes nothing.
void InstallPartFactory(TypeCode code, PartFactory factory);

// Reads the payload of a code that only version 2.0 files hold into a part of the type that replaced it;
// empty when the payload is short.
using OldCodeConversion = std::unique_ptr<Part> (*)(TypeCode oldCode, ByteReader& in);

// The block type an old code became installs its conversion: only it knows its own payload.
void InstallOldCodeConversion(TypeCode oldCode, OldCodeConversion conversion);
// The conversion installed for `oldCode`, or none.
OldCodeConversion FindOldCodeConversion(TypeCode oldCode);

// A new part of the type with its defaults and `typeCode` written; empty for a code not in the table.
std::unique_ptr<Part> CreatePart(TypeCode code);

// The part as a block when its code is a block code. Every part of a block code is a Block (the default
// part of such a code is one, and so is what its installed factory makes), so the code decides alone.
inline Block* AsBlock(Part* part) { return part && IsBlockCode(part->typeCode) ? static_cast<Block*>(part) : nullptr; }
inline const Block* AsBlock(const Part* part) {
    return part && IsBlockCode(part->typeCode) ? static_cast<const Block*>(part) : nullptr;
}

}  // namespace mivo

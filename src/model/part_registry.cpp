// The registry table of type codes and the factories that make parts from them.
#include "model/part_registry.h"

#include "model/macro_block.h"

#include <algorithm>
#include <array>
#include <map>

namespace mivo {
namespace {

// Keeps a constant table of part types, generated from block_types.def, and makes parts from it.
// CreatePart looks the code up with FindPartType, then prefers an installed factory over
// MakeDefault. Factories and old-code conversions sit in two maps filled by the Install functions,
// so a factory must be installed before parts of its code are created; parts made earlier stay as
// they are.
constexpr PartType kPartTypes[] = {
#define MIVO_PART_TYPE(constant, code, typeName, name, blockClass, editor, paramBlock) \
    {constant, #typeName, name, blockClass, EditorKind::editor, paramBlock},
#include "model/block_types.def"
};
// Each code should stand once: is_sorted accepts equal neighbours, but the search would reach only
// the first.
static_assert(std::ranges::is_sorted(kPartTypes, {}, &PartType::code), "FindPartType bisects the table");

std::map<TypeCode, PartFactory>& InstalledFactories() {
    // Built on the first call, so installing works even from static initialisers that run before
    // this file's own.
    static std::map<TypeCode, PartFactory> factories;
    return factories;
}

// A block whose type has no implementation installed: it keeps its registry data and computes nothing.
template <typename Base>
class PlainBlock : public Base {
public:
    void Draw(const Rect& cell, Canvas& canvas) const override {
        canvas.SetPen(LineColour(kBlack), 1);
        canvas.SetBrush(FillColour(kWhite));
        canvas.Rectangle({cell.left + 4, cell.top + 4, cell.right - 4, cell.bottom - 4});
        canvas.SetFont(10, false);
        canvas.Text({cell.left + 8, cell.top + 14}, std::to_string(this->typeCode));
    }
};

std::map<TypeCode, OldCodeConversion>& InstalledConversions() {
    static std::map<TypeCode, OldCodeConversion> conversions;
    return conversions;
}

std::unique_ptr<Part> MakeDefault(const PartType& type) {
    switch (type.code) {
    case kMacroBlockCode: return std::make_unique<MacroBlock>();
    case kConnectionCellCode: return std::make_unique<ConnectionCell>();
    case kTerminalTopCode:
    case kTerminalLeftCode:
    case kTerminalBottomCode:
    case kTerminalOutputCode: return std::make_unique<MacroTerminal>();
    case kCommentCode: return std::make_unique<CommentCell>();
    // Block codes must come out as a Block here, because AsBlock casts on the code alone.
    default:
        if (type.paramBlock) return std::make_unique<PlainBlock<ParamBlock>>();
        return std::make_unique<PlainBlock<Block>>();
    }
}

}  // namespace

std::span<const PartType> PartTypes() { return kPartTypes; }

const PartType* FindPartType(TypeCode code) {
    const auto* end = std::end(kPartTypes);
    const auto* it =
        std::lower_bound(std::begin(kPartTypes), end, code, [](const PartType& t, TypeCode c) { return t.code < c; });
    // lower_bound stops at the first code not below the wanted one: with codes 3 and 7, a search
    // for 5 lands on 7, which this comparison rejects.
    return it != end && it->code == code ? it : nullptr;
}

void InstallPartFactory(TypeCode code, PartFactory factory) { InstalledFactories()[code] = factory; }

void InstallOldCodeConversion(TypeCode oldCode, OldCodeConversion conversion) {
    InstalledConversions()[oldCode] = conversion;
}

OldCodeConversion FindOldCodeConversion(TypeCode oldCode) {
    const auto& conversions = InstalledConversions();
    const auto installed = conversions.find(oldCode);
    return installed != conversions.end() ? installed->second : nullptr;
}

std::unique_ptr<Part> CreatePart(TypeCode code) {
    const PartType* type = FindPartType(code);
    if (!type) return nullptr;
    const auto& factories = InstalledFactories();
    const auto installed = factories.find(code);
    std::unique_ptr<Part> part = installed != factories.end() ? installed->second() : MakeDefault(*type);
    if (!part) return nullptr;
    // Must precede AsBlock, which reads typeCode to decide whether the part is a block.
    part->typeCode = code;
    // The table's class overrides whatever the constructor or factory set; without one, the block
    // keeps its own.
    if (auto* block = AsBlock(part.get()); block && type->blockClass) block->blockClass = *type->blockClass;
    return part;
}

}  // namespace mivo

// The schema field, its zero source, and copying and clearing of whole schemas.
#include "model/schema.h"

#include "model/macro_block.h"
#include "model/part_registry.h"

#include <algorithm>

namespace mivo {

Schema::Schema() : cells_(static_cast<std::size_t>(kFieldSize) * kFieldSize) {}

Schema::~Schema() = default;

Part* Schema::At(int col, int row) const { return InField(col, row) ? cells_[Index(col, row)].get() : nullptr; }

void Schema::Put(int col, int row, std::unique_ptr<Part> part) {
    if (!InField(col, row)) return;
    // Must come before the move: afterwards `part` is null and a macro block would go unlisted.
    Replacing(Index(col, row), part.get());
    cells_[Index(col, row)] = std::move(part);
}

std::unique_ptr<Part> Schema::Take(int col, int row) {
    if (!InField(col, row)) return nullptr;
    Replacing(Index(col, row), nullptr);
    // Moving out leaves the cell's pointer null, so the cell is empty and the caller owns the
    // part.
    return std::move(cells_[Index(col, row)]);
}

// `macroBlocks_` and `macroCells_` are parallel and sorted by cell index, so one binary search
// gives the position in both. Column 2, row 5 has index 405, which keeps the order column by
// column.
void Schema::Replacing(std::size_t index, const Part* part) {
    const auto at = std::lower_bound(macroCells_.begin(), macroCells_.end(), index);
    const auto slot = macroBlocks_.begin() + (at - macroCells_.begin());
    const bool held = at != macroCells_.end() && *at == index;
    // The code alone does not make a macro block: only the cast does, and only macro codes pay for it.
    auto* macro =
        part && part->typeCode == kMacroBlockCode ? dynamic_cast<MacroBlock*>(const_cast<Part*>(part)) : nullptr;
    // One macro block replaces another: the index stays, only the pointer changes.
    if (held && macro) {
        *slot = macro;
    } else if (held) {
        // Both lists change at the same position, or later lookups would pair blocks with the
        // wrong cells.
        macroBlocks_.erase(slot);
        macroCells_.erase(at);
    } else if (macro) {
        macroBlocks_.insert(slot, macro);
        macroCells_.insert(at, index);
    }
}

Block& Schema::ZeroSource() {
    if (!zeroSource_) {
        // A constant generator whose constant and output are 0.
        std::unique_ptr<Part> part = CreatePart(kConstantGeneratorCode);
        zeroSource_.reset(static_cast<Block*>(part.release()));
    }
    // Done on every call, not just at creation, so a constant or output changed since then is put
    // back to 0.
    if (auto* constant = dynamic_cast<ParamBlock*>(zeroSource_.get())) constant->params[0] = 0.0;
    zeroSource_->output = 0.0;
    return *zeroSource_;
}

std::unique_ptr<Schema> NewSchema() { return std::make_unique<Schema>(); }

// The part is saved twice, once through a measuring writer and once into bytes, and the clone
// counts only if both sizes agree and the reader stayed in bounds of what it could read.
std::unique_ptr<Part> ClonePart(const Part& part) {
    ByteWriter measure(false);
    part.Save(measure);
    ByteWriter copy(true);
    part.Save(copy);
    std::unique_ptr<Part> clone = CreatePart(part.typeCode);
    if (!clone) return nullptr;
    ByteReader in(copy.bytes());
    clone->Load(in);
    if (!in.ok() || copy.size() != measure.size()) return nullptr;
    return clone;
}

std::unique_ptr<Schema> CopySchema(const Schema& source) {
    auto copy = NewSchema();
    copy->viewPoints = source.viewPoints;
    for (auto& point : copy->viewPoints) point.block = nullptr;  // it would point into the source
    copy->step = source.step;
    // Taken from the source instead of left at the copy itself, so a copy of a copy still leads
    // back to the first schema.
    copy->origin = source.origin;
    copy->autoStep = 1;
    copy->modified = 0;
    // A part that cannot be cloned leaves its cell empty.
    for (int col = 0; col < kFieldSize; ++col)
        for (int row = 0; row < kFieldSize; ++row)
            if (const Part* part = source.At(col, row)) copy->Put(col, row, ClonePart(*part));
    return copy;
}

void ClearSchema(Schema& schema) {
    for (int col = 0; col < kFieldSize; ++col)
        for (int row = 0; row < kFieldSize; ++row) schema.Put(col, row, nullptr);
    // The evaluation list ran through the parts just destroyed, so its head must not survive them.
    // The step settings and `modified` are left alone.
    schema.head = nullptr;
    schema.viewPoints.fill(ViewPoint{0, 0, nullptr, 0, 0, 0, 0.0, 0.0});
}

}  // namespace mivo

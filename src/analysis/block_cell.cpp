// The cell of a block, searched in the field and in the macro bodies.
#include "analysis/block_cell.h"

#include "model/error_state.h"
#include "model/part_registry.h"
#include "model/schema.h"

namespace mivo {

// Blocks are matched by address, so the block must belong to this compiled schema or to one of its
// expanded bodies, not to a drawing it was copied from.
std::optional<BlockCell> FindBlockCell(const Schema& schema, const Block& block) {
    for (int row = 0; row < kFieldSize; ++row)
        for (int col = 0; col < kFieldSize; ++col) {
            const Block* here = AsBlock(schema.At(col, row));
            if (!here) continue;
            if (here == &block) return BlockCell{schema.origin, col, row};
            // The recursion passes the body itself, so the cell found carries that body's origin
            // and the coordinates inside it, not the macro's own cell.
            if (const Schema* body = here->ExpandedBody())
                if (auto inside = FindBlockCell(*body, block)) return inside;
        }
    return std::nullopt;
}

void RaiseErrorAtBlock(std::uint8_t code, const Schema& schema, const Block& block) {
    if (const auto cell = FindBlockCell(schema, block)) {
        RaiseError(code, cell->col, cell->row);
        errorSchema = cell->schema;
    } else {
        RaiseError(code);
        errorSchema = schema.origin;
    }
}

}  // namespace mivo

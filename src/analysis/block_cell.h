// Finding the cell of a block of a compiled schema, for faults that name the block's cell.
#pragma once

#include <cstdint>
#include <optional>

namespace mivo {

class Block;
class Schema;

struct BlockCell {
    Schema* schema;  // the origin of the schema or macro body whose field holds the block
    int col;
    int row;
};

// Looks through the field and, recursively, through the expanded macro bodies; empty for a block in
// no cell (the zero source).
std::optional<BlockCell> FindBlockCell(const Schema& schema, const Block& block);

// Raises `code` at the block's cell, with `errorSchema` the schema that holds it (without a cell when
// the block has none).
void RaiseErrorAtBlock(std::uint8_t code, const Schema& schema, const Block& block);

}  // namespace mivo

// The transfer function W(s) that a linear block contributes to the analysis of a contour.
#pragma once

#include "analysis/rational_function.h"

namespace mivo {

class Block;

// Implemented by the block types whose transfer from an input to the output is not simply 1.
class TransferSource {
public:
    virtual ~TransferSource() = default;
    // W(s) from the input on `side` to the output, normalised.
    virtual RationalFunction GetTransfer(int side) const = 0;
};

// W(s) of any block from its input on `side`: its own transfer, or 1 for a block that has none.
RationalFunction BlockTransfer(const Block& block, int side);

}  // namespace mivo

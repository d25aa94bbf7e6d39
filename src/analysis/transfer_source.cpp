// The default transfer of a block without one of its own.
#include "analysis/transfer_source.h"

#include "model/part.h"

namespace mivo {

RationalFunction BlockTransfer(const Block& block, int side) {
    if (const auto* source = dynamic_cast<const TransferSource*>(&block)) return source->GetTransfer(side);
    return ConstantFraction(1);
}

}  // namespace mivo

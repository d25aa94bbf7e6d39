// Listing the marked parameters of a compiled schema.
#include "optimisation/marked_parameters.h"

#include "model/part.h"
#include "model/schema.h"
#include "optimisation/optimisation_state.h"

#include <algorithm>

namespace mivo {

// Collects the parameters whose bit is set in their block's optMask, in schema order and up to
// kMostMarkedParameters, and FillOptItems then points the shared optItems at their values.
std::vector<MarkedParameter> ListMarkedParameters(const Schema& schema) {
    std::vector<MarkedParameter> marked;
    for (Block* b = schema.head; b; b = b->next) {
        auto* block = dynamic_cast<ParamBlock*>(b);
        if (!block || block->EditorKind() != EditorKind::kParameters || block->paramCount == 0) continue;
        const int count = std::min<int>(block->paramCount, static_cast<int>(block->params.size()));
        for (int i = 0; i < count; ++i) {
            // Bit i marks parameter i: a mask of 5 marks parameters 0 and 2.
            if (!(block->optMask >> i & 1)) continue;
            if (static_cast<int>(marked.size()) == kMostMarkedParameters) return marked;
            marked.push_back({block, i});
        }
    }
    return marked;
}

void FillOptItems(const std::vector<MarkedParameter>& marked) {
    const std::size_t count = std::min<std::size_t>(marked.size(), kMostMarkedParameters);
    for (std::size_t k = 0; k < count; ++k)
        optItems[k].target = &marked[k].block->params[static_cast<std::size_t>(marked[k].index)];
    optItemCount = static_cast<std::int32_t>(count);
}

}  // namespace mivo

// Holding a compile's macro body copies and restoring its macro blocks' output links.
#include "model/held_macro_copies.h"

#include "model/macro_block.h"
#include "model/schema.h"

namespace mivo {

HeldMacroCopies::HeldMacroCopies(const Schema& schema) {
    for (int col = 0; col < kFieldSize; ++col)
        for (int row = 0; row < kFieldSize; ++row) {
            auto* macro = dynamic_cast<MacroBlock*>(schema.At(col, row));
            if (macro && macro->bodyCopy) held_.push_back({macro, macro->bodyCopy, macro->inputs[kRight]});
        }
}

void HeldMacroCopies::Rebind() const {
    for (const Held& held : held_) held.macro->inputs[kRight] = held.output;
}

}  // namespace mivo

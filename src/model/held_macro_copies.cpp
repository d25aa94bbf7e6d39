// Holding a compile's macro body copies and restoring its macro blocks' output links.
#include "model/held_macro_copies.h"

#include "model/macro_block.h"
#include "model/schema.h"

namespace mivo {

HeldMacroCopies::HeldMacroCopies(const Schema& schema) {
    for (MacroBlock* macro : schema.MacroBlocks())
        if (macro->bodyCopy) held_.push_back({macro, macro->bodyCopy, macro->inputs[kRight]});
}

void HeldMacroCopies::Rebind() const {
    for (const Held& held : held_) held.macro->inputs[kRight] = held.output;
}

}  // namespace mivo

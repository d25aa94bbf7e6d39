// The nonlinear part of a contour as elements of a synthesised chain.
#pragma once

#include "analysis/equivalent_nonlinearity.h"
#include "synthesis/synthesis_element.h"

namespace mivo {

class Block;

// Appends the elements of the nonlinear chain that ends at `output` and is fed by `input`, by what
// ReduceNonlinearPart made of the chain:
// - code 0: every block of the chain, upstream first, copied whole; a user nonlinearity raises 34;
// - 1000 and 1001: asks whether to go on; yes discards the elements collected so far (1001 then adds a
//   constant generator of level P0), no raises 32;
// - 5000 raises 32;
// - a standard code: one block of that type with the parameters the canonical values give.
// Returns false when a fault was raised.
bool CollectNonlinearPart(const Block& output, const Block* input, const EquivalentNonlinearity& reduction,
                          ElementList& elements);

}  // namespace mivo

// ReduceNonlinearPart: the canonical nonlinearity a chain of nonlinear blocks is exactly equal to.
#pragma once

#include <vector>

#include "analysis/equivalent_nonlinearity.h"

namespace mivo {

class Block;

// The nonlinear blocks from `output` back towards `input` (exclusive), each followed through its
// connected input while it is nonlinear (class 2); nearest the output first.
std::vector<Block*> NonlinearChain(Block& output, const Block* input);

// The canonical form of one block: its type with its parameters, or kIrreducible when the block is
// not symmetric enough (or not a standard nonlinearity) to have one.
EquivalentNonlinearity CanonicalOf(const Block& block);

// The chain composed from the output back: an upstream block is composed with the running result
// where the composite is again canonical; an open circuit, a constant output and an inadmissible
// combination are outcomes of their own, and any other pair is irreducible.
EquivalentNonlinearity ReduceNonlinearPart(Block& output, const Block* input);

// One composition step: `upstream` feeding the characteristic `downstream`.
EquivalentNonlinearity Compose(const EquivalentNonlinearity& upstream, const EquivalentNonlinearity& downstream);

}  // namespace mivo

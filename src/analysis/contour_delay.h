// The transport delay of a contour, and the check that every block feeding its end can be described
// in the frequency domain.
#pragma once

#include "analysis/polynomial.h"
#include "model/type_codes.h"

namespace mivo {

class Block;
class ContourGraph;
class Schema;

// Over the blocks of `graph` (those that feed the end without passing the start), in walk order: a
// block of class 5 raises 39 at its cell; a delay link on a closed loop raises 38 at its cell. The
// delay is the sum of the delay links between the start and the end; where two paths from the start
// meet with different sums the delay cannot be taken out of W(s): 38 at the meeting block's cell.
// Delay links that the start's signal never passes add nothing. Returns 0 after a fault.
Real ContourDelay(const Schema& schema, const ContourGraph& graph);

}  // namespace mivo

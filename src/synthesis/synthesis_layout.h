// Placing a synthesised element list on a new schema: the chain along row 1, its groups, its wraps,
// the regulator's comparison element and the regulator's fixed arrangement of a P + D + DD group.
#pragma once

#include <memory>

#include "synthesis/synthesis_element.h"

namespace mivo {

class Schema;

// The row the chain runs along until it first wraps.
inline constexpr int kChainRow = 1;
// A chain that reaches this column wraps to a new row before its next element.
inline constexpr int kLastChainColumn = 194;

struct ChainOptions {
    bool regulator = false;      // the chain is a regulator behind a comparison element
    double regulatorTime = 0.1;  // t of the desired closed loop 1/(t s + 1)
    int startPoint = 0;          // view points marked on the chain's input and output lines (0 = A)
    int endPoint = 1;
};

// A new schema holding the chain: its input line at (1, 1) (a constant generator first has none) and,
// for a regulator, the comparison element at (2, 1) with its feedback input from below at (2, 2).
// The view points of the options are marked on the input and the output line, so that the chain can
// be studied and run as it stands. An empty list gives an empty schema.
// A regulator leaves out the limits and relays (types 21 to 27). A chain that would leave the
// field, or an element whose type cannot be made, raises 32 and gives nullptr.
std::unique_ptr<Schema> LayOutChain(const ElementList& elements, const ChainOptions& options);

// The plant's limits, relays and quantizer (21 to 27) are left out of a regulator.
inline bool IsSkippedInRegulator(int type) { return type >= kLimitCode && type <= kQuantizerCode; }

}  // namespace mivo

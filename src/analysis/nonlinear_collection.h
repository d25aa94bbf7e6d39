// The nonlinear part of a contour as elements of a synthesised chain.
#pragma once

#include <array>
#include <cstdint>

#include "analysis/synthesis_element.h"

namespace mivo {

class Block;

// What the reduction of a nonlinear chain to one standard characteristic found: the code is a block
// type for a standard characteristic, 0 for a chain that does not reduce, 1000 for an open circuit,
// 1001 for a constant output, 5000 for a combination that cannot be described.
struct NonlinearReduction {
    int code = 0;
    std::array<double, 4> p{};  // the canonical values P0..P3
    std::uint8_t polarity = 0;  // of a frequency-pulse modulator
};

inline constexpr int kReducedToOpenCircuit = 1000;
inline constexpr int kReducedToConstant = 1001;
inline constexpr int kReducedToNothingKnown = 5000;

// Appends the elements of the nonlinear chain that ends at `output` and is fed by `input`:
// - code 0: every block of the chain, upstream first, copied whole; a user nonlinearity raises 34;
// - 1000 and 1001: asks whether to go on; yes discards the elements collected so far (1001 then adds a
//   constant generator of level P0), no raises 32;
// - 5000 raises 32;
// - a standard code: one block of that type with the parameters the canonical values give.
// Returns false when a fault was raised.
bool CollectNonlinearPart(const Block& output, const Block* input, const NonlinearReduction& reduction,
                          ElementList& elements);

}  // namespace mivo

// The rules every block type follows: reading inputs in side order and the checks the compiler runs.
#pragma once

#include "model/part.h"

namespace mivo {

// The producer on the first connected side in the order top, left, bottom, right; nullptr when none is.
// Blocks with one input read it here: their check has made sure there is at most one. Unrolled, as it
// runs in most ticks: the side found is the only branch taken.
inline const Block* FirstInput(const Block& block) {
#pragma GCC unroll 4
    for (const Block* input : block.inputs)
        if (input) return input;
    return nullptr;
}

// Each check sets `errorCode` when the block breaks its rule and returns whether it passed. The compiler
// records the cell. Parameters are tested before inputs, so a block checks its inputs only when the
// parameter test has passed.

// A signal source: any connected input raises error 1.
bool CheckSourceRule(const Block& block);
// At most one connected input, else error 2.
bool CheckSingleInputRule(const Block& block);
// Exactly one connected input, else error 2.
bool CheckExactlyOneInputRule(const Block& block);
// A parameter outside its range raises error 15; `acceptable` is the block's own test of the value.
bool CheckParameter(bool acceptable);
// A time constant must be greater than zero (NaN is not), else error 4.
bool CheckTimeConstant(double seconds);

}  // namespace mivo

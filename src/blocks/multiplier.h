// The multiplier (code 34): the product of every connected input.
#pragma once

#include "model/part.h"

namespace mivo {

class Multiplier : public ParamBlock {
public:
    void Draw(const Rect& cell, Canvas& canvas) const override;
    // Without any input the output is 0, not the empty product 1. Stepped when every input is.
    void Tick() override;
};

// One step of a multiplier over `kCount` inputs, an empty one skipped: the tick passes its four sides, the
// flat program only the connected ones (`kPacked`), and with `kFirstGiven` the first one's output and
// `stepped` as `first` and `firstStepped`. Returns the multiplier's new `stepped`.
template <int kCount, bool kPacked = false, bool kFirstGiven = false>
inline std::uint8_t StepMultiplier(Block& multiplier, Block* const* inputs, double first = 0.0,
                                   std::uint8_t firstStepped = 1) {
    // Accumulated in locals: stores to the fields would have to be reloaded after every input read. The
    // inputs unrolled: a loop would pay a taken branch back for each of them.
    double product = 1.0;
    std::uint8_t allStepped = 1;
    bool any = false;
#pragma GCC unroll 4
    for (int i = 0; i < kCount; ++i) {
        const Block* input = inputs[i];
        if (!kPacked && !input) continue;
        product *= kFirstGiven && i == 0 ? first : input->output;
        allStepped &= (kFirstGiven && i == 0 ? firstStepped : input->stepped) != 0;
        any = true;
    }
    multiplier.output = any ? product : 0.0;
    multiplier.stepped = allStepped;
    return allStepped;
}

void InstallMultiplier();

}  // namespace mivo

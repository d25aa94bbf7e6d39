// The five summators (codes 1 to 5): the signed sum of every connected input. They differ only in
// which sides subtract.
#pragma once

#include "analysis/transfer_source.h"
#include "model/part.h"

#include <cstdint>

namespace mivo {

constexpr std::uint8_t SideBit(int side) { return static_cast<std::uint8_t>(1u << side); }

// What the five share; each of them ticks in its own class below.
class Summator : public ParamBlock, public TransferSource {
public:
    bool IsNegative(int side) const { return negativeSides_ & SideBit(side); }

    void Draw(const Rect& cell, Canvas& canvas) const override;
    // A negative side can only take an input: the output leaving through it raises error 3.
    void Check() override;
    // -1 through a negative side, +1 through any other.
    RationalFunction GetTransfer(int side) const override;

protected:
    // `negativeSides`: bit s set = the input on side s is subtracted.
    explicit Summator(std::uint8_t negativeSides) : negativeSides_(negativeSides) {}

private:
    std::uint8_t negativeSides_;
};

// A summator whose negative sides are part of its type, so that its tick adds or subtracts each input
// without testing the side: the sum is on the path of every run's step.
template <std::uint8_t kNegativeSides>
class SignedSummator final : public Summator {
public:
    SignedSummator() : Summator(kNegativeSides) {}
    // Stepped when every input is; 0 without inputs.
    void Tick() override;
};

// One step of a summator over `kCount` inputs in side order, an empty one skipped: input i is subtracted
// where bit i of `negative` is set; stepped when every input is. The tick passes its four sides and its
// mask as constants, which fold the signs into the code; the flat program passes only the connected ones
// (`kPacked`: none is empty), and with `kFirstGiven` the first one's output and `stepped` as `first` and
// `firstStepped`, which it has at hand. Returns the summator's new `stepped`.
template <int kCount, bool kPacked = false, bool kFirstGiven = false>
inline std::uint8_t StepSummator(Block& summator, Block* const* inputs, std::uint8_t negative, double first = 0.0,
                                 std::uint8_t firstStepped = 1) {
    // Accumulated in locals: stores to the fields would have to be reloaded after every input read. The
    // inputs unrolled: a loop would pay a taken branch back for each of them.
    double sum = 0.0;
    std::uint8_t allStepped = 1;
#pragma GCC unroll 4
    for (int i = 0; i < kCount; ++i) {
        const Block* input = inputs[i];
        if (!kPacked && !input) continue;
        const double x = kFirstGiven && i == 0 ? first : input->output;
        sum = (negative & SideBit(i)) ? sum - x : sum + x;
        allStepped &= (kFirstGiven && i == 0 ? firstStepped : input->stepped) != 0;
    }
    summator.output = sum;
    summator.stepped = allStepped;
    return allStepped;
}

using PositiveSummator = SignedSummator<0>;
using NegativeSummatorBottom = SignedSummator<SideBit(kBottom)>;
using NegativeSummatorTop = SignedSummator<SideBit(kTop)>;
using NegativeSummatorTopBottom = SignedSummator<SideBit(kTop) | SideBit(kBottom)>;
using NegativeSummatorLeftRight = SignedSummator<SideBit(kLeft) | SideBit(kRight)>;

void InstallSummators();

}  // namespace mivo

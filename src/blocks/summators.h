// The five summators (codes 1 to 5): the signed sum of every connected input. They differ only in
// which sides subtract.
#pragma once

#include "analysis/transfer_source.h"
#include "model/part.h"

#include <cstdint>

namespace mivo {

constexpr std::uint8_t SideBit(int side) { return static_cast<std::uint8_t>(1u << side); }

class Summator : public ParamBlock, public TransferSource {
public:
    // `negativeSides`: bit s set = the input on side s is subtracted.
    explicit Summator(std::uint8_t negativeSides) : negativeSides_(negativeSides) {}

    bool IsNegative(int side) const { return negativeSides_ & SideBit(side); }

    void Draw(const Rect& cell, Canvas& canvas) const override;
    // A negative side can only take an input: the output leaving through it raises error 3.
    void Check() override;
    // Stepped when every input is; 0 without inputs.
    void Tick() override;
    // -1 through a negative side, +1 through any other.
    RationalFunction GetTransfer(int side) const override;

private:
    std::uint8_t negativeSides_;
};

class PositiveSummator final : public Summator {
public:
    PositiveSummator() : Summator(0) {}
};

class NegativeSummatorBottom final : public Summator {
public:
    NegativeSummatorBottom() : Summator(SideBit(kBottom)) {}
};

class NegativeSummatorTop final : public Summator {
public:
    NegativeSummatorTop() : Summator(SideBit(kTop)) {}
};

class NegativeSummatorTopBottom final : public Summator {
public:
    NegativeSummatorTopBottom() : Summator(SideBit(kTop) | SideBit(kBottom)) {}
};

class NegativeSummatorLeftRight final : public Summator {
public:
    NegativeSummatorLeftRight() : Summator(SideBit(kLeft) | SideBit(kRight)) {}
};

void InstallSummators();

}  // namespace mivo

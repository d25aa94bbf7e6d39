// The neural network block (code 102): a network of three inputs (top, left, bottom) and one output,
// which must leave through the right side.
#pragma once

#include "model/part.h"
#include "neural/neural_network.h"

#include <array>

namespace mivo {

inline constexpr std::uint8_t kErrorNetworkOutputSide = 40;

class NeuralNetBlock : public Block {
public:
    NeuralNetBlock();

    NeuralNetwork network = DefaultNetwork();
    std::array<double, 3> netInputs{};

    void Draw(const Rect& cell, Canvas& canvas) const override;
    void Save(ByteWriter& out) const override;
    // A payload that does not read fails `in` and keeps the network the block had.
    void Load(ByteReader& in) override;
    // Error 40 unless the output leaves through the right side.
    void Check() override;
    void Reset() override;
    // The network fed from the top, left and bottom inputs (0 where unconnected); a right input is ignored.
    void Tick() override;
    void Stop() override;
};

void InstallNeuralNetBlock();

}  // namespace mivo

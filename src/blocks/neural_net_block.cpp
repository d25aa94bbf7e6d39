// The neural network block: its payload, its output check, the run and its look.
#include "blocks/neural_net_block.h"

#include "blocks/block_look.h"
#include "blocks/green_block_look.h"
#include "model/error_state.h"
#include "model/part_registry.h"
#include "neural/network_payload.h"

#include <memory>

namespace mivo {
namespace {

// Wraps a neural network as a block of the schema. Reset begins a run of the network and zeroes
// the output, each Tick gathers the connected blocks' outputs into netInputs and passes them
// through the network, and Stop ends the run that Reset began. Save and Load carry the network
// through its payload format, so neither netInputs nor the output is part of what they store.
constexpr int kNetLabelPixels = 10;

}  // namespace

// A multiplier fed by this block reports itself as not stepped either, because it combines the
// flags of its inputs.
NeuralNetBlock::NeuralNetBlock() { stepped = 0; }

void NeuralNetBlock::Draw(const Rect& cell, Canvas& canvas) const {
    const Point centre = cell.Centre();
    DrawGreenBlock(cell, canvas, "НС", {centre.x - 7, centre.y}, kNetLabelPixels);
    // The arrow head of the output on the right edge.
    const int right = BodyRect(cell).right;
    const Point head[] = {{right, centre.y}, {right - 7, centre.y - 3}, {right - 7, centre.y + 3}};
    canvas.SetPen(kBlack, 1);
    canvas.SetBrush(monochrome ? kBlack : kWhite);
    canvas.Polygon(head);
}

void NeuralNetBlock::Save(ByteWriter& out) const { WriteNetworkPayload(network, out); }

void NeuralNetBlock::Load(ByteReader& in) { ReadNetworkPayload(network, in); }

void NeuralNetBlock::Check() {
    if (outputSide != kRight) errorCode = kErrorNetworkOutputSide;
}

void NeuralNetBlock::Reset() {
    BeginRun(network);
    output = 0.0;
}

void NeuralNetBlock::Tick() {
    for (std::size_t side = 0; side < netInputs.size(); ++side)
        netInputs[side] = inputs[side] ? inputs[side]->output : 0.0;
    // The span of length one covers the output field itself, so the pass has its result slot there
    // and nothing is copied afterwards.
    ForwardPass(network, netInputs, std::span<double>(&output, 1));
}

void NeuralNetBlock::Stop() { EndRun(network); }

void InstallNeuralNetBlock() {
    InstallPartFactory(kNeuralNetCode, []() -> std::unique_ptr<Part> { return std::make_unique<NeuralNetBlock>(); });
}

}  // namespace mivo

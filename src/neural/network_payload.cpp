// Writing and reading the network's payload; every count is checked before anything is allocated.
#include "neural/network_payload.h"

#include <cmath>

namespace mivo {
namespace {

// The smallest layer record: its count, its code and one neuron with a bias.
constexpr std::size_t kSmallestLayerBytes = 4 + 1 + 8;

}  // namespace

void WriteNetworkPayload(const NeuralNetwork& network, ByteWriter& out) {
    out.I32(static_cast<std::int32_t>(network.layers.size()));
    for (const NeuronLayer& layer : network.layers) {
        out.I32(layer.neuronCount);
        out.U8(layer.function);
        for (double w : layer.weights) out.F64(w);
    }
}

bool ReadNetworkPayload(NeuralNetwork& network, ByteReader& in) {
    const std::int32_t layerCount = in.I32();
    if (!in.ok() || layerCount < 1 || static_cast<std::size_t>(layerCount) > in.remaining() / kSmallestLayerBytes) {
        in.Fail();
        return false;
    }
    NeuralNetwork read;
    read.inputCount = network.inputCount;
    read.outputCount = network.outputCount;
    read.layers.reserve(static_cast<std::size_t>(layerCount));
    for (std::int32_t k = 0; k < layerCount; ++k) {
        const std::int32_t neurons = in.I32();
        const std::uint8_t function = in.U8();
        const std::int32_t inputs = LayerInputs(read, static_cast<std::size_t>(k));
        const bool fits =
            in.ok() && neurons >= 1 && neurons <= kMaxNeurons &&
            static_cast<std::size_t>(neurons) * (static_cast<std::size_t>(inputs) + 1) <= in.remaining() / 8;
        if (!fits || !AddLayer(read, neurons, function)) {
            in.Fail();
            return false;
        }
        // A weight that is not finite would be written to the text file as a word no reader takes back.
        for (double& w : read.layers.back().weights) {
            w = in.F64();
            if (!std::isfinite(w)) {
                in.Fail();
                return false;
            }
        }
    }
    if (!in.ok()) return false;
    network = std::move(read);
    return true;
}

}  // namespace mivo

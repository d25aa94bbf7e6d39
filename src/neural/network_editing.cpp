// Structure changes and picture geometry of the network editor.
#include "neural/network_editing.h"

#include <algorithm>

namespace mivo {
namespace {

// Changes the layers of a network and computes where its neurons are drawn and hit. LayerX and
// NeuronTop hold the layout, and InputY, PictureWidth and NeuronAt build on them, so drawing and
// clicking agree as long as both use the same height.
constexpr int kNeuronPitch = 26;

}  // namespace

bool InsertHiddenLayer(NeuralNetwork& network, std::int32_t neurons, std::uint8_t function) {
    if (neurons < 1 || neurons > kMaxNeurons) return false;
    // Read before the old output layer is removed, since its function passes to the new one.
    const std::uint8_t output = network.layers.empty() ? std::uint8_t{kLinear} : network.layers.back().function;
    if (!network.layers.empty()) network.layers.pop_back();
    AddLayer(network, neurons, function);
    AddLayer(network, 1, output);
    return true;
}

void KeepOnlyOutputLayer(NeuralNetwork& network) {
    const std::uint8_t output = network.layers.empty() ? std::uint8_t{kLinear} : network.layers.back().function;
    ClearNetwork(network);
    AddLayer(network, 1, output);
}

int LayerX(std::size_t layer) { return 118 + 84 * static_cast<int>(layer); }

int NeuronTop(std::int32_t neurons, std::size_t neuron, int height) {
    // Three neurons at height 200: 100 - 39 + 6 puts the first top at 67, the next at 93 and 119.
    return height / 2 - (neurons * kNeuronPitch) / 2 + static_cast<int>(neuron) * kNeuronPitch +
           (kNeuronPitch - kNeuronSize) / 2;
}

int InputY(std::int32_t inputs, std::size_t input, int height) {
    return NeuronTop(inputs, input, height) + kNeuronSize / 2;
}

int PictureHeight(const NeuralNetwork& network, int visibleHeight) {
    std::int32_t tallest = network.inputCount;
    for (const NeuronLayer& layer : network.layers) tallest = std::max(tallest, layer.neuronCount);
    // Ten neurons need 26 * 10 + 74 = 334 pixels, even in a lower window.
    return std::max(visibleHeight, kNeuronPitch * tallest + 74);
}

int PictureWidth(const NeuralNetwork& network) { return LayerX(network.layers.size()) + 40; }

std::optional<NeuronPlace> NeuronAt(const NeuralNetwork& network, int x, int y, int height) {
    for (std::size_t k = 0; k < network.layers.size(); ++k) {
        const int left = LayerX(k);
        if (x < left || x > left + kNeuronSize) continue;
        const std::int32_t n = network.layers[k].neuronCount;
        for (std::size_t b = 0; b < static_cast<std::size_t>(n); ++b) {
            const int top = NeuronTop(n, b, height);
            // Both edges count, so a hit covers 15 pixels each way.
            if (y >= top && y <= top + kNeuronSize) return NeuronPlace{k, b};
        }
    }
    return std::nullopt;
}

}  // namespace mivo

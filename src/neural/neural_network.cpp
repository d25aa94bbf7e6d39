// The network's layers, their weights and the forward pass.
#include "neural/neural_network.h"

#include <algorithm>
#include <cmath>

namespace mivo {

// For s = 3 the soft sign gives 3 / 4 = 0.75 and the soft step (0.75 + 1) / 2 = 0.875. At s = 0
// the two hard steps take their lower value, since the test is strictly greater.
double Activate(std::uint8_t function, double s) {
    switch (function) {
    case kSoftSign: return s / (std::fabs(s) + 1.0);
    case kSoftStep: return (s / (std::fabs(s) + 1.0) + 1.0) / 2.0;
    case kSign: return s > 0.0 ? 1.0 : -1.0;
    case kThreshold: return s > 0.0 ? 1.0 : 0.0;
    default: return s;
    }
}

// `index` may equal the number of layers, which gives the inputs a layer appended next would have;
// ReadNetworkText uses this. Anything higher reads outside the vector.
std::int32_t LayerInputs(const NeuralNetwork& network, std::size_t index) {
    return index == 0 ? network.inputCount : network.layers[index - 1].neuronCount;
}

namespace {

bool IsNeuronCount(std::int32_t neurons) { return neurons >= 1 && neurons <= kMaxNeurons; }

// Both counts are widened before the arithmetic, since adding 1 to the largest 32-bit input count
// would overflow. Callers must rule out negative counts first.
std::size_t WeightCount(std::int32_t neurons, std::int32_t inputs) {
    return static_cast<std::size_t>(neurons) * (static_cast<std::size_t>(inputs) + 1);
}

}  // namespace

void InitialiseWeights(NeuralNetwork& network, std::size_t index) {
    NeuronLayer& layer = network.layers[index];
    // Two neurons on 3 inputs get 8 values, seven of 1.0 and a final 0.0. All earlier weights of
    // the layer are lost.
    layer.weights.assign(WeightCount(layer.neuronCount, LayerInputs(network, index)), 1.0);
    if (!layer.weights.empty()) layer.weights.back() = 0.0;
}

bool AddLayer(NeuralNetwork& network, std::int32_t neurons, std::uint8_t function) {
    if (!IsNeuronCount(neurons) || network.inputCount < 0) return false;
    NeuronLayer layer;
    layer.function = function;
    layer.neuronCount = neurons;
    // The layer must be in the network before its weights are made, because InitialiseWeights
    // finds both the layer and its input count by index.
    network.layers.push_back(std::move(layer));
    InitialiseWeights(network, network.layers.size() - 1);
    return true;
}

bool ResizeLayer(NeuralNetwork& network, std::size_t index, std::int32_t neurons) {
    if (index >= network.layers.size() || !IsNeuronCount(neurons)) return false;
    // An unchanged count returns early, which keeps trained weights; going on would reset this
    // layer and the next.
    if (network.layers[index].neuronCount == neurons) return true;
    network.layers[index].neuronCount = neurons;
    network.layers[index].outputs.clear();
    InitialiseWeights(network, index);
    if (index + 1 < network.layers.size()) InitialiseWeights(network, index + 1);
    return true;
}

bool DeleteLayer(NeuralNetwork& network, std::size_t index) {
    if (index >= network.layers.size()) return false;
    network.layers.erase(network.layers.begin() + static_cast<std::ptrdiff_t>(index));
    // After the erase, `index` names the layer that followed. It is reset even if its input count
    // happens to stay the same.
    if (index < network.layers.size()) InitialiseWeights(network, index);
    return true;
}

void ClearNetwork(NeuralNetwork& network) { network.layers.clear(); }

NeuralNetwork DefaultNetwork() {
    NeuralNetwork network;
    AddLayer(network, 2, kSoftSign);
    AddLayer(network, 1, kLinear);
    return network;
}

bool IsComplete(const NeuralNetwork& network) {
    // A negative input count is refused here, before WeightCount would turn it into a huge
    // unsigned number.
    if (network.layers.empty() || network.inputCount < 0) return false;
    for (std::size_t i = 0; i < network.layers.size(); ++i) {
        const NeuronLayer& layer = network.layers[i];
        if (!IsNeuronCount(layer.neuronCount) ||
            layer.weights.size() != WeightCount(layer.neuronCount, LayerInputs(network, i)))
            return false;
    }
    return true;
}

std::int32_t NeuronTotal(const NeuralNetwork& network) {
    std::int32_t total = 0;
    for (const NeuronLayer& layer : network.layers) total += layer.neuronCount;
    return total;
}

std::size_t WeightTotal(const NeuralNetwork& network) {
    std::size_t total = 0;
    for (const NeuronLayer& layer : network.layers) total += layer.weights.size();
    return total;
}

// Allocates the outputs ahead of the run, so that ForwardPass, which resizes them only when the
// size differs, need not allocate them at each call.
void BeginRun(NeuralNetwork& network) {
    for (NeuronLayer& layer : network.layers) layer.outputs.assign(static_cast<std::size_t>(layer.neuronCount), 0.0);
}

void EndRun(NeuralNetwork& network) {
    for (NeuronLayer& layer : network.layers) {
        layer.outputs.clear();
        // clear() alone keeps the capacity, so this asks for the memory to be released.
        layer.outputs.shrink_to_fit();
    }
}

// `x` and `xCount` describe the current layer's inputs: first the caller's values, then each
// layer's outputs in turn. The outputs are used in place, which works because each layer writes
// only to its own vector.
void ForwardPass(NeuralNetwork& network, std::span<const double> inputs, std::span<double> outputs) {
    // Every loop below is bounded by the sizes of the vectors it reads, so a layer whose weights do not
    // match its counts computes less rather than reading past them.
    const double* x = inputs.data();
    std::size_t xCount = inputs.size();
    std::vector<double> padded;
    // Only a short input is copied, to fill the missing values with 0; `padded` is declared
    // outside the block because `x` points into it.
    if (xCount < static_cast<std::size_t>(network.inputCount)) {
        padded.assign(inputs.begin(), inputs.end());
        padded.resize(static_cast<std::size_t>(network.inputCount), 0.0);
        x = padded.data();
        xCount = padded.size();
    }
    // Surplus inputs are dropped, since they would shift every weight row of the first layer.
    xCount = std::min(xCount, static_cast<std::size_t>(network.inputCount));
    for (NeuronLayer& layer : network.layers) {
        const auto neurons = static_cast<std::size_t>(layer.neuronCount);
        if (layer.outputs.size() != neurons) layer.outputs.assign(neurons, 0.0);
        const std::size_t row = xCount + 1;
        for (std::size_t b = 0; b < neurons; ++b) {
            // Neuron b owns values b x row to (b + 1) x row - 1. With 3 inputs the row is 4, so
            // neuron 1 uses values 4 to 7, its bias at 7, and needs at least 8 in the vector.
            if ((b + 1) * row > layer.weights.size()) {
                layer.outputs[b] = 0.0;
                continue;
            }
            const double* w = layer.weights.data() + b * row;
            double s = 0.0;
            for (std::size_t j = 0; j < xCount; ++j) s += w[j] * x[j];
            layer.outputs[b] = Activate(layer.function, s + w[xCount]);
        }
        x = layer.outputs.data();
        xCount = neurons;
    }
    // Without layers `x` still points at the inputs, so the test for empty layers keeps them from
    // being passed through as outputs.
    for (std::size_t k = 0; k < outputs.size(); ++k) outputs[k] = k < xCount && !network.layers.empty() ? x[k] : 0.0;
}

}  // namespace mivo

// A small feed-forward network: layers of neurons, their activations, weights and the forward pass.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace mivo {

// Activation codes; s is the weighted sum plus bias and g = s / (|s| + 1).
enum Activation : std::uint8_t {
    kSoftSign = 0,   // g, from -1 to 1
    kSoftStep = 1,   // (g + 1) / 2, from 0 to 1
    kSign = 2,       // 1 when s > 0, else -1
    kThreshold = 3,  // 1 when s > 0, else 0
    kLinear = 4,     // s; any higher code behaves alike
};

double Activate(std::uint8_t function, double s);

inline constexpr std::int32_t kMaxNeurons = 1000;

struct NeuronLayer {
    std::uint8_t function = kSoftSign;
    // Per neuron: one weight per input of the layer, then the bias; neurons x (inputs + 1) in all.
    std::vector<double> weights;
    std::int32_t neuronCount = 0;
    // Neuron outputs, sized for a run.
    std::vector<double> outputs;
};

struct NeuralNetwork {
    std::int32_t inputCount = 3;
    std::int32_t outputCount = 1;
    // The first layer reads the inputs; the last is the output layer.
    std::vector<NeuronLayer> layers;
};

// Inputs of layer `index`: the network's inputs for the first layer, the previous layer's neurons after.
std::int32_t LayerInputs(const NeuralNetwork& network, std::size_t index);

// All weights and biases 1.0, except the layer's last value (the bias of its last neuron), 0.0.
void InitialiseWeights(NeuralNetwork& network, std::size_t index);

// Appends a layer with initial weights; false (and nothing changed) for a count outside 1..1000.
bool AddLayer(NeuralNetwork& network, std::int32_t neurons, std::uint8_t function);
// A new neuron count reinitialises the layer and the layer after it, whose input count changed.
bool ResizeLayer(NeuralNetwork& network, std::size_t index, std::int32_t neurons);
// Removes a layer; the layer that follows it, if any, is reinitialised for its new inputs.
bool DeleteLayer(NeuralNetwork& network, std::size_t index);
void ClearNetwork(NeuralNetwork& network);

// The network of a new block: 3 inputs, 1 output; 2 neurons of code 0, then 1 neuron of code 4.
NeuralNetwork DefaultNetwork();

// Whether every layer's weight count matches its neurons and inputs and there is at least one layer.
bool IsComplete(const NeuralNetwork& network);

std::int32_t NeuronTotal(const NeuralNetwork& network);
std::size_t WeightTotal(const NeuralNetwork& network);

// Sizes / frees every layer's outputs for a run.
void BeginRun(NeuralNetwork& network);
void EndRun(NeuralNetwork& network);

// Computes every layer from `inputs` (missing inputs read 0) and writes the last layer's first outputs
// to `outputs` (missing ones 0). A network without layers gives 0.
void ForwardPass(NeuralNetwork& network, std::span<const double> inputs, std::span<double> outputs);

}  // namespace mivo

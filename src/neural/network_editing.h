// The network editor's changes of structure and the geometry of its picture.
#pragma once

#include "neural/neural_network.h"

#include <cstddef>
#include <optional>

namespace mivo {

// Inserts a hidden layer before the output layer; the output layer is made again with 1 neuron and
// its function, so its weights start afresh. False (nothing changed) for a count outside 1..1000.
bool InsertHiddenLayer(NeuralNetwork& network, std::int32_t neurons, std::uint8_t function);
// Leaves only an output layer of 1 neuron with the old output function (code 4 when there was none).
void KeepOnlyOutputLayer(NeuralNetwork& network);

// The picture: the inputs enter at the left, layer k is a column at x = 118 + 84 k of 14-pixel
// squares 26 pixels apart, centred on the picture's height.
struct NeuronPlace {
    std::size_t layer = 0;
    std::size_t neuron = 0;
};
inline constexpr int kNeuronSize = 14;
int LayerX(std::size_t layer);
// The top of neuron `neuron`'s square in a column of `neurons` on a picture `height` high.
int NeuronTop(std::int32_t neurons, std::size_t neuron, int height);
// The y of input `input` (0 top, 1 middle, 2 bottom) of `inputs`.
int InputY(std::int32_t inputs, std::size_t input, int height);
// At least the visible height and 26 per neuron of the tallest column plus 74.
int PictureHeight(const NeuralNetwork& network, int visibleHeight);
int PictureWidth(const NeuralNetwork& network);
// The neuron whose 15 x 15 square holds the point.
std::optional<NeuronPlace> NeuronAt(const NeuralNetwork& network, int x, int y, int height);

}  // namespace mivo

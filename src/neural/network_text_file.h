// The network's own text file (".nnw", code page 1251, CR LF line ends):
//
//   Mivo Neuro Netware File
//   Layer Count:<layers>
//   Layers:
//   then per layer k from 0:
//   Layer <k>                 (not read back)
//     Function:<code>
//     Neuron Count:<neurons>
//     Weights:                (not read back)
//       <weight>              one line each, four blanks and the 23-character export form
//
// A layer's weight count follows from the network's input count and the neuron counts.
#pragma once

#include "neural/neural_network.h"

#include <string>
#include <string_view>

namespace mivo {

inline constexpr std::string_view kNetworkFileSignature = "Mivo Neuro Netware File";

std::string NetworkText(const NeuralNetwork& network);
// The network a text describes, keeping `network`'s input and output counts; false, with `network`
// unchanged, when any fixed text, count or number differs from the format.
bool ReadNetworkText(NeuralNetwork& network, std::string_view text);

// Writes the file (atomically, so a failed save keeps the previous file); false when it cannot.
bool SaveNetworkText(const NeuralNetwork& network, const std::string& path);
// Reads the file; false, with `network` unchanged, when it cannot be read or does not match.
bool LoadNetworkText(NeuralNetwork& network, const std::string& path);

}  // namespace mivo

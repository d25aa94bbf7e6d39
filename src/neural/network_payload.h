// The network as a block payload in project files, the undo history and the region buffer.
//
// | size          | content                                           |
// |---------------|---------------------------------------------------|
// | 4             | layer count (i32, at least 1)                     |
// | per layer: 4  | neuron count (i32, 1..1000)                       |
// | per layer: 1  | activation code (u8)                              |
// | per layer: 8w | w = neurons x (inputs + 1) weights (f64, finite)  |
//
// Little-endian, no padding. A layer's input count is the network's for the first layer and the previous
// layer's neuron count after it.
#pragma once

#include "model/byte_cursor.h"
#include "neural/neural_network.h"

namespace mivo {

// Both passes of a save (measuring and copying) advance the writer by the same amount.
void WriteNetworkPayload(const NeuralNetwork& network, ByteWriter& out);

// Reads the payload at the cursor into `network`, keeping its input and output counts. A payload that
// is short, whose counts are out of range or that holds a weight that is not finite fails `in` and
// leaves `network` as it was.
bool ReadNetworkPayload(NeuralNetwork& network, ByteReader& in);

}  // namespace mivo

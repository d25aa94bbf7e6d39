// What the templates of one generation share: the writer, the controller's input and output blocks,
// and the messages shown while generating.
#pragma once

#include "codegen/code_emitter.h"

#include <string>
#include <vector>

namespace mivo {

class Block;

struct GenerationState {
    CodeEmitter& emitter;
    std::vector<Block*> inputs;         // codeInputs: input n is inputs[n]
    std::vector<Block*> outputs;        // codeOutputs
    const Block* zeroSource = nullptr;  // feeds unconnected lines; generated as the number 0
    std::vector<std::string> messages;

    // The input number of a block, or -1.
    int InputNumber(const Block& block) const;
    // Shows `message` and sets the program's error code to 1.
    void Fail(std::string message);
};

}  // namespace mivo

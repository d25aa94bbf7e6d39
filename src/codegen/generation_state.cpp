// The shared state of one generation.
#include "codegen/generation_state.h"

#include "model/error_state.h"

#include <algorithm>

namespace mivo {

// Finds a block's input number by comparing addresses, the first match counting, and records a
// failure as a message together with the global error code that GenerateController tests.
int GenerationState::InputNumber(const Block& block) const {
    const auto found = std::find(inputs.begin(), inputs.end(), &block);
    return found == inputs.end() ? -1 : static_cast<int>(found - inputs.begin());
}

void GenerationState::Fail(std::string message) {
    messages.push_back(std::move(message));
    errorCode = 1;
}

}  // namespace mivo

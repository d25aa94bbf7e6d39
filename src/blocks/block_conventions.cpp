// The input reading order and the connection and parameter checks shared by the block types.
#include "blocks/block_conventions.h"

#include "model/error_state.h"

namespace mivo {
namespace {

bool Raise(std::uint8_t code) {
    errorCode = code;
    return false;
}

}  // namespace

bool CheckSourceRule(const Block& block) { return block.CountInputs() == 0 || Raise(kErrorGeneratorInput); }

bool CheckSingleInputRule(const Block& block) { return block.CountInputs() <= 1 || Raise(kErrorInputCount); }

bool CheckExactlyOneInputRule(const Block& block) { return block.CountInputs() == 1 || Raise(kErrorInputCount); }

bool CheckParameter(bool acceptable) { return acceptable || Raise(kErrorBadParameter); }

bool CheckTimeConstant(double seconds) {
    // Written as a positive test so that NaN fails it too.
    return seconds > 0.0 || Raise(kErrorTimeConstant);
}

}  // namespace mivo

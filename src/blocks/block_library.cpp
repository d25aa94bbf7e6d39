// The one place that installs every block family.
#include "blocks/block_library.h"

#include "blocks/constant_generator.h"
#include "blocks/multiplier.h"
#include "blocks/proportional.h"
#include "blocks/summators.h"
#include "blocks/user_dll_block.h"

namespace mivo {

void InstallBlockLibrary() {
    InstallConstantGenerator();
    InstallSummators();
    InstallMultiplier();
    InstallProportional();
    InstallUserDllBlock();
}

}  // namespace mivo

// The one place that installs every block family.
#include "blocks/block_library.h"

#include "blocks/constant_generator.h"
#include "blocks/math_functions.h"
#include "blocks/multiplier.h"
#include "blocks/one_shot.h"
#include "blocks/parameter_control.h"
#include "blocks/proportional.h"
#include "blocks/signal_generators.h"
#include "blocks/speed_sensor.h"
#include "blocks/structure_switches.h"
#include "blocks/summators.h"
#include "blocks/unit_pulse.h"
#include "blocks/user_dll_block.h"

namespace mivo {

void InstallBlockLibrary() {
    InstallConstantGenerator();
    InstallSummators();
    InstallMultiplier();
    InstallProportional();
    InstallUserDllBlock();
    InstallSignalGenerators();
    InstallUnitPulse();
    InstallOneShot();
    InstallSpeedSensor();
    InstallMathFunctions();
    InstallStructureSwitches();
    InstallParameterControl();
}

}  // namespace mivo

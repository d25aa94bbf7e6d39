// The one place that installs every block family.
#include "blocks/block_library.h"

#include "blocks/aim_shaper.h"
#include "blocks/constant_generator.h"
#include "blocks/delay_link.h"
#include "blocks/differentiators.h"
#include "blocks/fim_modulator.h"
#include "blocks/flat_program.h"
#include "blocks/function_generator.h"
#include "blocks/fuzzy_controller_block.h"
#include "blocks/integrator.h"
#include "blocks/lag_links.h"
#include "blocks/math_functions.h"
#include "blocks/multiplier.h"
#include "blocks/neural_net_block.h"
#include "blocks/nonlinearities.h"
#include "blocks/one_shot.h"
#include "blocks/parameter_control.h"
#include "blocks/proportional.h"
#include "blocks/pwm_modulator.h"
#include "blocks/relays.h"
#include "blocks/signal_generators.h"
#include "blocks/speed_sensor.h"
#include "blocks/structure_switches.h"
#include "blocks/summators.h"
#include "blocks/unit_pulse.h"
#include "blocks/user_dll_block.h"
#include "blocks/user_nonlinearity.h"

namespace mivo {

// Registration is by explicit call: an installer such as InstallConstantGenerator hands the
// registry a block code and a function that makes a new part on each request. A new family needs
// both its include and its call here, otherwise its code has no factory when a schema asks for it.
void InstallBlockLibrary() {
    InstallConstantGenerator();
    InstallSummators();
    InstallMultiplier();
    InstallProportional();
    InstallIntegrator();
    InstallDifferentiators();
    InstallLagLinks();
    InstallDelayLink();
    InstallNonlinearities();
    InstallRelays();
    InstallUserNonlinearity();
    InstallSignalGenerators();
    InstallUnitPulse();
    InstallOneShot();
    InstallSpeedSensor();
    InstallMathFunctions();
    InstallStructureSwitches();
    InstallParameterControl();
    InstallUserDllBlock();
    InstallFunctionGenerator();
    InstallAimShaper();
    InstallPwmModulator();
    InstallFimModulator();
    InstallFuzzyController();
    InstallNeuralNetBlock();
    // Unlike the calls above, this one adds no block type: it passes LowerToFlatProgram itself,
    // without running it, as the function that builds tick programs.
    InstallTickProgramBuilder(LowerToFlatProgram);
}

}  // namespace mivo

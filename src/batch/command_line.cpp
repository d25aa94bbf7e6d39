// Dispatching a parsed command to the function that carries it out.
#include "batch/command_line.h"

#include "batch/batch_commands.h"
#include "batch/batch_options.h"
#include "batch/codegen_command.h"
#include "batch/frequency_commands.h"
#include "batch/optimise_command.h"
#include "batch/sweep_command.h"
#include "batch/synthesis_commands.h"
#include "batch/tf_command.h"
#include "batch/train_command.h"

#include <ostream>

namespace mivo::batch {

// Parses the arguments and passes the matching options member of the parsed command to the
// function that carries it out, whose result becomes the exit status. A parse failure ends here,
// before any command starts. Only run and optimise are given the terminal flag, and convert gets
// no output stream.
int RunCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, bool terminal) {
    std::string error;
    const auto command = ParseCommandLine(args, error);
    if (!command) {
        err << "mivo-batch: " << error << '\n' << UsageText();
        return kExitUsage;
    }
    // There is no default label, so a compiler that warns about unhandled enumerators can point at
    // a Command added without a case; the return after the switch covers such a value at run time.
    switch (command->kind) {
    case Command::Run: return RunProject(command->run, out, err, terminal);
    case Command::Info: return ShowInfo(command->info, out, err);
    case Command::Optimise: return OptimiseProject(command->optimise, out, err, terminal);
    // The children of a sweep are this very program.
    case Command::Sweep: return Sweep(command->sweep, "/proc/self/exe", out, err);
    case Command::Train: return TrainProject(command->train, out, err);
    case Command::Tf: return ShowTransferFunction(command->tf, out, err);
    case Command::Codegen: return GenerateCodeCommand(command->codegen, out, err);
    case Command::Synthesis: return RunSynthesisCommand(command->synthesis, out, err);
    case Command::Bode: return ShowBode(command->bode, out, err);
    case Command::Hodograph: return ShowHodograph(command->hodograph, out, err);
    case Command::Convert: return ConvertProject(command->convert, err);
    // Requested help is a success and goes to out, unlike the usage text above, which accompanies
    // an error on err.
    case Command::Help: out << HelpText(); return kExitOk;
    }
    return kExitUsage;
}

}  // namespace mivo::batch

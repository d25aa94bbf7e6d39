// mivo-batch: the workbench's core without windows, for scripts and tests.
#include "batch/batch_commands.h"
#include "batch/batch_options.h"
#include "batch/codegen_command.h"
#include "batch/frequency_commands.h"
#include "batch/optimise_command.h"
#include "batch/synthesis_commands.h"
#include "batch/tf_command.h"
#include "batch/train_command.h"
#include "blocks/block_library.h"

#include <iostream>
#include <unistd.h>

int main(int argc, char** argv) {
    using namespace mivo::batch;
    std::string error;
    const auto command = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!command) {
        std::cerr << "mivo-batch: " << error << '\n' << kUsage;
        return kExitUsage;
    }
    mivo::InstallBlockLibrary();
    switch (command->kind) {
    case Command::Run: return RunProject(command->run, std::cout, std::cerr, ::isatty(STDERR_FILENO) == 1);
    case Command::Info: return ShowInfo(command->info, std::cout, std::cerr);
    case Command::Optimise:
        return OptimiseProject(command->optimise, std::cout, std::cerr, ::isatty(STDERR_FILENO) == 1);
    case Command::Train: return TrainProject(command->train, std::cout, std::cerr);
    case Command::Tf: return ShowTransferFunction(command->tf, std::cout, std::cerr);
    case Command::Codegen: return GenerateCodeCommand(command->codegen, std::cout, std::cerr);
    case Command::Synthesis: return RunSynthesisCommand(command->synthesis, std::cout, std::cerr);
    case Command::Bode: return ShowBode(command->bode, std::cout, std::cerr);
    case Command::Hodograph: return ShowHodograph(command->hodograph, std::cout, std::cerr);
    case Command::Convert: return ConvertProject(command->convert, std::cerr);
    case Command::Help: std::cout << kUsage; return kExitOk;
    }
    return kExitUsage;
}

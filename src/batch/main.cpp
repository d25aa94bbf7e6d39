// mivo-batch: the workbench's core without windows, for scripts and tests.
#include "batch/command_line.h"
#include "blocks/block_library.h"

#include <unistd.h>
#include <iostream>

int main(int argc, char** argv) {
    mivo::InstallBlockLibrary();
    return mivo::batch::RunCommandLine(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr,
                                       ::isatty(STDERR_FILENO) == 1);
}

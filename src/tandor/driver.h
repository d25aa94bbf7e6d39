// One run of the assembler from the command line to the written image and listing.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace tandor {

// Exit statuses of a run; run-time faults exit with their own number (200, 215).
enum ExitStatus : int {
    kExitSuccess = 0,
    kExitFailure = 1,  // an assembly error, a missing source, an output that cannot be written
    kExitUsage = 2,    // the usage text was shown
};

// Runs the assembler on the arguments (without the program name), printing to `console`.
int runTandor(const std::vector<std::string>& arguments, std::ostream& console);

}  // namespace tandor

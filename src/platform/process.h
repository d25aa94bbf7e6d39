// Running another program with an argument list, never through a shell, and finding programs on the PATH.
#pragma once

#include <string>
#include <vector>

namespace mivo {

struct ProgramRun {
    int status = -1;     // the exit status; -1 when it could not start or did not exit normally
    std::string output;  // what it wrote to stdout and stderr
};

// Runs `argv` (argv[0] looked up on the PATH) in `directory` and waits for it.
ProgramRun RunProgram(const std::vector<std::string>& argv, const std::string& directory);

// The full path of a program on the PATH, or empty.
std::string FindOnPath(const std::string& program);

}  // namespace mivo

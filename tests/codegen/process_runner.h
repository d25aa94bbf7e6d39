// Running an outside program (a compiler, the assembler, a built controller) with an argument list.
#pragma once

#include <string>
#include <vector>

namespace mivo::codegentest {

struct ProgramRun {
    int status = -1;     // the exit status; -1 when it could not start or did not exit normally
    std::string output;  // what it wrote to stdout and stderr
};

// Runs `argv` (argv[0] looked up on the PATH) in `directory`, never through a shell.
ProgramRun RunProgram(const std::vector<std::string>& argv, const std::string& directory);

// The full path of a program on the PATH, or empty.
std::string FindOnPath(const std::string& program);

// A fresh directory under the system's temporary directory, removed by the destructor.
class TemporaryDirectory {
public:
    TemporaryDirectory();
    ~TemporaryDirectory();
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;
    const std::string& path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

void WriteFile(const std::string& path, const std::string& bytes);
std::string ReadFile(const std::string& path);

}  // namespace mivo::codegentest

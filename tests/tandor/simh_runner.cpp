// Test helper: running command scripts on the PDP-11 emulator of simh and reading its answers.
#include "simh_runner.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace tandor::testing {
namespace {

std::string findOnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  std::size_t start = 0;
  while (start <= dirs.size()) {
    std::size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    std::string candidate = dirs.substr(start, end - start) + "/" + program;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return {};
}

}  // namespace

SimhRun runSimh(const std::string& script) {
  SimhRun run;
  std::string emulator = findOnPath("pdp11");
  if (emulator.empty()) {
    run.output = "the PDP-11 emulator `pdp11` is not on PATH: install the Debian package simh "
                 "(scripts/setup-deps does)";
    return run;
  }
  auto dir = std::filesystem::temp_directory_path() /
             ("tandor-simh-" + std::to_string(::getpid()) + "-" + std::to_string(std::rand()));
  std::filesystem::create_directories(dir);
  std::string scriptPath = (dir / "run.ini").string();
  {
    std::ofstream file(scriptPath);
    file << script << "\nquit\n";
  }
  // The emulator's own prompt loop would spin on end of input: the script ends with quit, and
  // timeout guards against a program that never halts.
  std::string command = "cd '" + dir.string() + "' && timeout 60 '" + emulator +
                        "' run.ini < /dev/null 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe != nullptr) {
    std::array<char, 4096> buffer;
    std::size_t count;
    while ((count = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
      run.output.append(buffer.data(), count);
    }
    int status = ::pclose(pipe);
    run.started = status == 0;
    if (!run.started) run.output += "\n[pdp11 exited with status " + std::to_string(status) + "]";
  }
  std::filesystem::remove_all(dir);
  return run;
}

std::string simhOctal(uint32_t value) {
  std::string digits;
  do {
    digits.insert(digits.begin(), static_cast<char>('0' + (value & 7)));
    value >>= 3;
  } while (value != 0);
  return digits;
}

std::string depositCommands(const std::vector<uint8_t>& image, uint16_t loadAddress) {
  std::string commands;
  for (std::size_t i = 0; i < image.size(); i += 2) {
    uint16_t word = image[i];
    if (i + 1 < image.size()) word = static_cast<uint16_t>(word | (image[i + 1] << 8));
    commands += "deposit " + simhOctal(static_cast<uint32_t>(loadAddress + i)) + " " +
                simhOctal(word) + "\n";
  }
  return commands;
}

std::string sectionOf(const std::string& output, const std::string& name) {
  std::string marker = "==" + name + "==";
  std::size_t start = output.find(marker);
  if (start == std::string::npos) return {};
  start += marker.size();
  std::size_t end = output.find("==", start);
  return output.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

}  // namespace tandor::testing

// Test helper: running command scripts on the PDP-11 emulator of simh and reading its answers.
#include "simh_runner.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace tandor::testing {
namespace {

// Runs a command script on the external PDP-11 emulator and turns its printed answers into data.
// The deposit functions write memory contents as script commands, runSimh executes the script in a
// child process with its own temporary directory, and the reading functions cut the captured text
// into named sections and address-to-word maps. Numbers pass in both directions as octal text.
std::string findOnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    // The bound is inclusive so that an empty last entry is visited too. For a:b, start goes 0, 2,
    // 4 and the loop ends.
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
    std::string timeout = findOnPath("timeout");
    if (emulator.empty() || timeout.empty()) {
        run.output =
            "the PDP-11 emulator `pdp11` (Debian package simh, installed by "
            "scripts/setup-deps) or `timeout` is not on PATH";
        return run;
    }
    static int runs = 0;
    // Process id and counter together keep parallel test processes and successive runs apart.
    auto dir = std::filesystem::temp_directory_path() /
               ("tandor-simh-" + std::to_string(::getpid()) + "-" + std::to_string(++runs));
    std::filesystem::create_directories(dir);
    {
        std::ofstream file(dir / "run.ini");
        // The newline in front ends a last script line that lacks one, so quit stands alone.
        file << script << "\nquit\n";
    }
    // No terminal: input from /dev/null (the script ends with quit, or the emulator's prompt
    // would spin on end of input), output to a file, and a time limit for programs that never halt.
    std::string outputPath = (dir / "output.txt").string();
    pid_t pid = ::fork();
    if (pid == 0) {
        // Makes the relative name run.ini resolve. Failures leave through _exit, so the child does
        // not flush stdio buffers inherited from the test process.
        if (::chdir(dir.c_str()) != 0) ::_exit(126);
        int input = ::open("/dev/null", O_RDONLY);
        int output = ::open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (input < 0 || output < 0) ::_exit(126);
        ::dup2(input, 0);
        ::dup2(output, 1);
        ::dup2(output, 2);
        // On expiry of the 60 seconds timeout exits with 124, which the status check below turns
        // into started == false.
        const char* argv[] = {timeout.c_str(), "60", emulator.c_str(), "run.ini", nullptr};
        ::execv(timeout.c_str(), const_cast<char* const*>(argv));
        ::_exit(127);
    }
    int status = -1;
    if (pid > 0) ::waitpid(pid, &status, 0);
    {
        std::ifstream file(outputPath, std::ios::binary);
        std::ostringstream content;
        content << file.rdbuf();
        // The output is read before the directory is removed, and also after a failed run, so that
        // the test can show it.
        run.output = content.str();
    }
    run.started = pid > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!run.started) run.output += "\n[pdp11 did not finish normally: status " + std::to_string(status) + "]";
    std::filesystem::remove_all(dir);
    return run;
}

std::string simhOctal(uint32_t value) {
    std::string digits;
    // The body runs at least once, so 0 gives "0" and not an empty text. For 8 it puts 0 down,
    // then 1 in front: "10".
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + (value & 7)));
        value >>= 3;
    } while (value != 0);
    return digits;
}

std::string depositCommands(const std::vector<uint8_t>& image, uint16_t loadAddress) {
    std::vector<uint16_t> words;
    for (std::size_t i = 0; i < image.size(); i += 2) {
        uint16_t word = image[i];
        // An odd last byte becomes a word with a zero high byte.
        if (i + 1 < image.size()) word = static_cast<uint16_t>(word | (image[i + 1] << 8));
        words.push_back(word);
    }
    return depositWords(words, loadAddress);
}

std::string depositWords(const std::vector<uint16_t>& words, uint16_t address) {
    std::string commands;
    for (std::size_t i = 0; i < words.size(); ++i) {
        // Words lie two bytes apart: {5, 8} at 0400 gives "deposit 400 5" and "deposit 402 10".
        commands += "deposit " + simhOctal(static_cast<uint32_t>(address + 2 * i)) + " " + simhOctal(words[i]) + "\n";
    }
    return commands;
}

std::map<uint32_t, uint16_t> examinedWords(const std::string& output) {
    std::map<uint32_t, uint16_t> words;
    const std::regex shown(R"(^\s*([0-7]+):\s+([0-7]+)\s*$)");
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        std::smatch match;
        // Only lines of an octal address and an octal value match; register lines and messages are
        // skipped. If an address is printed twice, the later value stays.
        if (std::regex_match(line, match, shown)) {
            words[static_cast<uint32_t>(std::stoul(match[1], nullptr, 8))] =
                static_cast<uint16_t>(std::stoul(match[2], nullptr, 8));
        }
    }
    return words;
}

std::string sectionOf(const std::string& output, const std::string& name) {
    std::string marker = "==" + name + "==";
    std::size_t start = output.find(marker);
    if (start == std::string::npos) return {};
    start += marker.size();
    // The next marker's opening == ends the section, so the section's own text must not contain
    // ==. The last section runs to the end, and an unknown name gives an empty text.
    std::size_t end = output.find("==", start);
    return output.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

}  // namespace tandor::testing

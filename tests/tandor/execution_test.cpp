// Programs assembled by tandor run on the PDP-11 emulator; registers and memory are compared
// with the expectations written in each program's "; expect" comments.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "assembler.h"
#include "simh_runner.h"
#include "source_files.h"

namespace tandor {
namespace {

const std::filesystem::path kPrograms = std::filesystem::path(TANDOR_FIXTURES) / "emulator";

// "; expect R0=000004 2000=001234": register names or octal addresses with octal values.
std::map<std::string, std::string> expectationsOf(const std::filesystem::path& program) {
    std::map<std::string, std::string> expected;
    std::ifstream file(program);
    std::regex pair(R"(([A-Z0-9]+)=([0-7]{6}))");
    for (std::string line; std::getline(file, line);) {
        if (line.rfind("; expect ", 0) != 0) continue;
        for (std::sregex_iterator it(line.begin(), line.end(), pair), end; it != end; ++it) {
            expected[(*it)[1]] = (*it)[2];
        }
    }
    return expected;
}

TEST(TandorExecution, ProgramsLeaveTheExpectedRegistersAndMemory) {
    std::vector<std::filesystem::path> programs;
    for (const auto& entry : std::filesystem::directory_iterator(kPrograms)) {
        if (entry.path().extension() == ".tdr") programs.push_back(entry.path());
    }
    std::sort(programs.begin(), programs.end());
    ASSERT_GE(programs.size(), 5u) << kPrograms;

    // One emulator run for all programs: each is loaded into cleared memory and run from the
    // entry point until it halts (or a step limit that a correct program never reaches).
    std::string script = "set cpu 11/70\n";
    std::map<std::string, std::map<std::string, std::string>> expectations;
    for (const auto& program : programs) {
        std::string name = program.stem().string();
        FileSourceOpener opener;
        Assembler assembler(opener, program.string());
        ASSERT_TRUE(assembler.runPass1() && assembler.runPass2(nullptr))
            << name << ": code " << assembler.failure().error << " at line " << assembler.failure().line;
        expectations[name] = expectationsOf(program);
        ASSERT_FALSE(expectations[name].empty()) << name;
        script += "echo ==" + name + "==\ndeposit 0-17776 0\n";
        script += testing::depositCommands(assembler.image(), assembler.loadAddress());
        script += "deposit PSW 0\n";
        for (int r = 0; r < 7; ++r) script += "deposit R" + std::to_string(r) + " 0\n";
        script += "deposit PC 400\nstep 100000\n";
        for (const auto& [where, value] : expectations[name]) script += "examine " + where + "\n";
    }
    script += "echo ==end==\n";
    testing::SimhRun run = testing::runSimh(script);
    ASSERT_TRUE(run.started) << run.output;

    std::regex shown(R"(^\s*([A-Z0-9]+):\s+([0-7]+)\s*$)");
    for (const auto& [name, expected] : expectations) {
        std::string section = testing::sectionOf(run.output, name);
        EXPECT_NE(section.find("HALT instruction"), std::string::npos) << name << ":\n" << section;
        std::map<std::string, std::string> actual;
        std::istringstream lines(section);
        for (std::string line; std::getline(lines, line);) {
            std::smatch match;
            if (std::regex_match(line, match, shown)) actual[match[1]] = match[2];
        }
        for (const auto& [where, value] : expected) {
            EXPECT_EQ(actual[where], value) << name << ": " << where;
        }
    }
}

}  // namespace
}  // namespace tandor

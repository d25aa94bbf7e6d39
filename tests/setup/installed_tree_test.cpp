// The distribution archive of this build installed by mivo-setup: its programs run the installed samples and
// the kit's examples build and run.
#include "packed_real.h"
#include "platform/process.h"
#include "simh_runner.h"
#include "support/temporary_files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <set>
#include <sstream>

namespace mivo::setup {
namespace {

namespace fs = std::filesystem;

// Installs the built archive into a temporary home with the setup program and then uses the result
// as its owner would: it runs samples, removes the tree, builds the kit's controllers and compares
// the kit's ReadMe with the files on disk. For the controllers, one simulation's CSV supplies both
// sides of the test: Columns extracts the pairs, each built program is fed the inputs, and
// ExpectOutputs compares what it prints with the recorded outputs. RunDecExample follows the same
// path with assembled code on an emulator. Each test installs its own tree first and stops if that
// fails.
class InstalledTree : public ::testing::Test {
protected:
    void SetUp() override {
        // Setup registers the program under these folders; pointing them into the temporary home
        // keeps the desktop entries of the person running the tests untouched.
        setenv("XDG_DATA_HOME", home_.File("data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", home_.File("config").c_str(), 1);
    }

    ProgramRun Setup(const std::vector<std::string>& args) {
        std::vector<std::string> argv = {MIVO_SETUP_PROGRAM, "--unattended"};
        argv.insert(argv.end(), args.begin(), args.end());
        return RunProgram(argv, home_.path());
    }

    // The blank in the name puts one into every installed path, so a path split at blanks on its
    // way to a program would fail.
    std::string Dir() const { return home_.File("Mivo tree"); }

    void RunDecExample(const std::string& folder, const std::vector<std::pair<double, double>>& rows);

    testing::TemporaryDirectory home_;
};

TEST_F(InstalledTree, InstalledProgramsRunTheSamplesAndRemovalLeavesTheUsersFiles) {
    const ProgramRun install =
        Setup({"install", "--dir", Dir(), "--archive", MIVO_CABINET, "--components", "0,1,2,3,4"});
    ASSERT_EQ(install.status, 0) << install.output;
    EXPECT_TRUE(fs::is_regular_file(home_.File("data/applications/mivo.desktop")));
    EXPECT_TRUE(fs::is_regular_file(home_.File("data/mime/packages/mivo.xml")));
    EXPECT_TRUE(fs::is_regular_file(Dir() + "/share/mivo/help/index.html"));
    EXPECT_TRUE(fs::is_regular_file(Dir() + "/share/mivo/doc/manual.html"));

    const std::string batch = Dir() + "/bin/mivo-batch";
    const std::string samples = Dir() + "/share/mivo/examples/";
    const ProgramRun loop = RunProgram({batch, "run", samples + "open_loop.mv"}, home_.path());
    EXPECT_EQ(loop.status, 0) << loop.output;
    // rfind from position 0 is a prefix test: the output must begin with the CSV heading, not with
    // a message.
    EXPECT_EQ(loop.output.rfind("t,", 0), 0u) << loop.output;
    // The plug-in sample finds the library installed beside it.
    const ProgramRun plugin = RunProgram({batch, "run", "--allow-plugins", samples + "plugin_atan2.mv"}, home_.path());
    EXPECT_EQ(plugin.status, 0) << plugin.output;
    // This is pi/4 to six places, the atan2 of two equal positive arguments.
    EXPECT_NE(plugin.output.find("0.785398"), std::string::npos) << plugin.output;

    // A file that setup did not install must survive the removal, and so must the folder that
    // holds it, while bin disappears altogether.
    testing::WriteFile(samples + "mine.mv", "mine");
    const ProgramRun remove = Setup({"remove", "--dir", Dir()});
    ASSERT_EQ(remove.status, 0) << remove.output;
    EXPECT_FALSE(fs::exists(Dir() + "/bin"));
    EXPECT_FALSE(fs::exists(home_.File("data/applications/mivo.desktop")));
    EXPECT_TRUE(fs::is_regular_file(samples + "mine.mv"));
}

// The two columns of a `mivo-batch run` CSV: the kit's controller is fed the first and must give the second.
std::vector<std::pair<double, double>> Columns(const std::string& csv, std::size_t input, std::size_t output) {
    std::vector<std::pair<double, double>> rows;
    std::istringstream lines(csv);
    std::string line;
    // The first line holds the headings and is dropped, since stod would throw on them.
    std::getline(lines, line);
    while (std::getline(lines, line)) {
        std::vector<double> fields;
        std::istringstream cells(line);
        for (std::string cell; std::getline(cells, cell, ',');) fields.push_back(std::stod(cell));
        // A row too short for either column is skipped: with columns 2 and 1 it needs at least
        // three fields.
        if (fields.size() > std::max(input, output)) rows.emplace_back(fields[input], fields[output]);
    }
    return rows;
}

// The run records each tick's values before the tick computes, so tick k's output is row k + 1's.
void ExpectOutputs(const std::string& printed, const std::vector<std::pair<double, double>>& rows) {
    std::istringstream numbers(printed);
    std::size_t k = 0;
    for (double y; numbers >> y; ++k) {
        // The last tick has no following row to compare with. With 4 rows, ticks 0, 1 and 2 are
        // checked against rows 1, 2 and 3, and the fourth number stops the loop at k = 3, where k
        // + 1 equals the row count. A program that prints only two numbers leaves k + 1 at 3 and
        // fails below.
        if (k + 1 == rows.size()) break;
        // The controllers compute in single precision.
        ASSERT_NEAR(y, rows[k + 1].second, 2e-5 * (1 + std::fabs(rows[k + 1].second))) << "tick " << k;
    }
    EXPECT_EQ(k + 1, rows.size());
}

TEST_F(InstalledTree, TheKitsExamplesBuildAndFollowTheSimulation) {
    const ProgramRun install = Setup({"install", "--dir", Dir(), "--archive", MIVO_CABINET, "--components", "0,2,3"});
    ASSERT_EQ(install.status, 0) << install.output;
    const ProgramRun run =
        RunProgram({Dir() + "/bin/mivo-batch", "run", Dir() + "/share/mivo/examples/pi_loop_meander.mv", "--end", "3"},
                   home_.path());
    ASSERT_EQ(run.status, 0) << run.output;
    const auto rows = Columns(run.output, 2, 1);  // B in, A out
    // A run cut short would compare next to nothing, so a minimum length is required.
    ASSERT_GT(rows.size(), 250u);
    std::string inputs;
    // to_string writes six decimals, so the controllers see inputs rounded to that, and the margin
    // in ExpectOutputs has to cover it too.
    for (const auto& [x, y] : rows) inputs += std::to_string(x) + "\n";

    const std::string build = home_.File("build");
    // The kit is built in a copy, which keeps compiler results out of the installed tree. The
    // inputs lie beside the language folders, so each program reaches them as ../inputs.txt.
    fs::copy(Dir() + "/share/mivo/prog", build, fs::copy_options::recursive);
    testing::WriteFile(build + "/inputs.txt", inputs);
    // gcc is told the program's name, while fpc names it after the source file, hence the capital
    // letter in the second.
    const struct {
        const char* folder;
        std::vector<std::string> compile;
        const char* program;
    } kExamples[] = {
        {"C", {"gcc", "-o", "example", "Example.c"}, "example"},
        {"PASCAL", {"fpc", "-Mtp", "-v0", "Example.pas"}, "Example"},
    };
    for (const auto& example : kExamples) {
        SCOPED_TRACE(example.folder);
        const std::string folder = build + "/" + example.folder;
        const ProgramRun compile = RunProgram(example.compile, folder);
        ASSERT_EQ(compile.status, 0) << compile.output;
        const ProgramRun outputs = RunProgram({folder + "/" + example.program, "../inputs.txt"}, folder);
        ASSERT_EQ(outputs.status, 0) << outputs.output;
        ExpectOutputs(outputs.output, rows);
    }
    RunDecExample(build + "/DEC", rows);
}

// The kit's ReadMe.txt names its files folder by folder ("  asm51/   Ctrl.a51, mathFIX.a51 (...)"): every
// file it names is installed, and every installed file but the folders' ReadMe files is named.
TEST_F(InstalledTree, TheKitsReadMeListsExactlyTheInstalledFiles) {
    const ProgramRun install = Setup({"install", "--dir", Dir(), "--archive", MIVO_CABINET, "--components", "0,2"});
    ASSERT_EQ(install.status, 0) << install.output;
    const std::string prog = Dir() + "/share/mivo/prog/";
    std::istringstream lines(testing::ReadFile(prog + "ReadMe.txt"));
    // The groups are the folder with its slash, a file name joined directly to it, and the rest.
    // For "  asm51/   Ctrl.a51, mathFIX.a51 (...)" they are "asm51/", nothing, and "Ctrl.a51,
    // mathFIX.a51 (...)". Lines of another shape are passed over as prose.
    const std::regex entry(R"(^  ([A-Za-z0-9_/]+/)([A-Za-z0-9_.]*)\s+(.*)$)"),
        fileName(R"([A-Za-z0-9_]+\.[A-Za-z0-9]+)");
    std::set<std::string> named;
    for (std::string line; std::getline(lines, line);) {
        std::smatch match;
        if (!std::regex_match(line, match, entry)) continue;
        const std::string folder = match[1], rest = match[3];
        // A name joined to the folder counts at once, but the rest of the line is still searched,
        // so a file name there outside parentheses also counts as a file of this folder.
        if (match[2].length() > 0) named.insert(folder + std::string(match[2]));
        // Names in parentheses are remarks ("(вызов из C)"), not files.
        const std::string files = std::regex_replace(rest, std::regex(R"(\([^)]*\))"), "");
        for (std::sregex_iterator it(files.begin(), files.end(), fileName), end; it != end; ++it)
            named.insert(folder + it->str());
    }
    // If the layout of the ReadMe changed and no line matched, the next loop would pass without
    // checking a thing; this stops that.
    ASSERT_GT(named.size(), 20u);
    for (const std::string& file : named) EXPECT_TRUE(fs::is_regular_file(prog + file)) << file;
    for (const auto& item : fs::recursive_directory_iterator(prog)) {
        if (!item.is_regular_file()) continue;
        const std::string relative = fs::relative(item.path(), prog).string();
        const std::string name = item.path().filename().string();
        if (relative == "ReadMe.txt" || name == "ReadMe.txt" || name == "readme.txt") continue;
        EXPECT_TRUE(named.count(relative)) << relative << " is installed but the kit's ReadMe.txt does not name it";
    }
}

// The words of the DEC example: its tables and tick count, as Example.tdr places them.
constexpr uint16_t kDecTicks = 077000;
// The leading zero makes the constants octal: the inputs start at 32768 and the outputs at 40960.
// The 8192 bytes between them hold 2048 reals of four bytes, so a longer run would reach into the
// outputs.
constexpr uint16_t kDecInputs = 0100000;
constexpr uint16_t kDecOutputs = 0120000;

// The installed tandor assembles Example.tdr with MathLib.tdr and Ctrl.tdr; the PDP-11 emulator, on a CPU
// without floating instructions, runs it over the B column and must give the A column.
void InstalledTree::RunDecExample(const std::string& folder, const std::vector<std::pair<double, double>>& rows) {
    SCOPED_TRACE("DEC");
    const ProgramRun assemble =
        RunProgram({Dir() + "/bin/tandor", "Example.tdr", "Example.bin", "Example.lst"}, folder);
    // Success is judged by the assembler's message, not by its exit status.
    ASSERT_NE(assemble.output.find("Bin-файл успешно создан."), std::string::npos) << assemble.output;
    const std::string listing = testing::ReadFile(folder + "/Example.lst");
    std::smatch load;
    // The load address is taken from the listing as six octal digits; it places the image in
    // memory and is also the starting PC.
    ASSERT_TRUE(std::regex_search(listing, load, std::regex("Адрес загрузки : ([0-7]{6})o"))) << listing;
    const std::string image = testing::ReadFile(folder + "/Example.bin");

    std::vector<uint16_t> inputs;
    for (const auto& [x, y] : rows) {
        const auto packed = tandor::testing::packReal(x);
        ASSERT_TRUE(packed) << x;
        // Each real takes two words, the first at the lower address; the outputs are read back in
        // the same order.
        inputs.insert(inputs.end(), {packed->first, packed->second});
    }
    const auto ticks = static_cast<uint16_t>(rows.size());
    std::string script = "set cpu 11/40\nset cpu nofis\n";
    script += tandor::testing::depositCommands(std::vector<uint8_t>(image.begin(), image.end()),
                                               static_cast<uint16_t>(std::stoul(load[1], nullptr, 8)));
    script += tandor::testing::depositWords(inputs, kDecInputs);
    script += tandor::testing::depositWords({ticks}, kDecTicks);
    // The step count bounds a program that never halts: the script still goes on, and the missing
    // HALT message fails the test. The echoed marker separates the outputs from the emulator's
    // other text.
    script += "deposit PC " + std::string(load[1]) + "\nstep 100000000\necho ==outputs==\n";
    // The range ends at the last word, not past it: 3 ticks fill 12 bytes, so the last word lies
    // at offset 10.
    script += "examine " + tandor::testing::simhOctal(kDecOutputs) + "-" +
              tandor::testing::simhOctal(kDecOutputs + 4u * ticks - 2) + "\n";
    // CI installs the emulator with scripts/setup-deps: a missing pdp11 fails here.
    const tandor::testing::SimhRun run = tandor::testing::runSimh(script);
    ASSERT_TRUE(run.started) << run.output;
    ASSERT_NE(run.output.find("HALT instruction"), std::string::npos) << run.output;
    const auto words = tandor::testing::examinedWords(tandor::testing::sectionOf(run.output, "outputs"));
    std::string printed;
    for (uint32_t k = 0; k < ticks; ++k) {
        const uint32_t at = kDecOutputs + 4 * k;
        ASSERT_TRUE(words.count(at) && words.count(at + 2)) << "tick " << k << "\n" << run.output;
        char number[32];
        // Nine significant digits are enough to carry a single precision value through text
        // unchanged.
        std::snprintf(number, sizeof number, "%.9g\n", tandor::testing::unpackReal({words.at(at), words.at(at + 2)}));
        printed += number;
    }
    ExpectOutputs(printed, rows);
}

}  // namespace
}  // namespace mivo::setup

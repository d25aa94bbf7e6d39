// Golden-output runs of the tandor program: console text, exit status and the files it writes.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Runs the built program in a child process and compares its exit status, console text and output
// files with the expected ones. The fixture gives each test a fresh folder filled from kFixtures;
// run() executes the program inside it, and the checks read the results back with readFile. The
// .golden files are not copied, so the expected text stays outside the folder the program works
// in.
const fs::path kFixtures = fs::path(TANDOR_FIXTURES) / "cli";

// Binary mode keeps line ends and zero bytes exact for the comparisons. A file that cannot be
// opened gives an empty string rather than an error, so absence is tested with fs::exists.
std::string readFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

void writeFile(const fs::path& path, const std::string& content) {
    std::ofstream file(path, std::ios::binary);
    file << content;
}

struct ToolRun {
    int status = -1;
    std::string console;
};

// A scratch folder holding copies of the fixtures, removed afterwards.
class TandorRun : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name keep parallel runs apart; remove_all clears what an earlier
        // process with the same id may have left.
        dir_ = fs::temp_directory_path() / ("tandor-cli-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        for (const auto& entry : fs::directory_iterator(kFixtures)) {
            // The fixture folder has to stay flat, because copy_file throws on a subfolder.
            if (entry.path().extension() != ".golden") fs::copy_file(entry.path(), dir_ / entry.path().filename());
        }
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Runs the program in the scratch folder with stdout captured (no shell involved).
    ToolRun run(const std::vector<std::string>& arguments) {
        fs::path out = dir_ / "console.out";
        pid_t pid = ::fork();
        // The child leaves through _exit so that it does not run the test program's own exit
        // handlers. Status 126 means the setup failed and 127 that execv did; no test expects
        // either.
        if (pid == 0) {
            // From here relative names resolve in the scratch folder, so messages can be compared
            // without a machine-dependent path.
            if (::chdir(dir_.c_str()) != 0) ::_exit(126);
            FILE* console = std::freopen(out.c_str(), "w", stdout);
            if (console == nullptr) ::_exit(126);
            // execv takes non-const pointers but leaves the strings alone. The list starts with
            // the program's name and must end in a null pointer.
            std::vector<char*> argv{const_cast<char*>(TANDOR_EXE)};
            for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            ::execv(TANDOR_EXE, argv.data());
            ::_exit(127);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        ToolRun result;
        // A run killed by a signal has no exit code and becomes -1, which matches no expected
        // status.
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        result.console = readFile(out);
        // Removed after reading, so a test that scans the folder does not meet the capture file.
        fs::remove(out);
        return result;
    }

    std::string golden(const std::string& name) { return readFile(kFixtures / (name + ".golden")); }
    fs::path dir_;
};

TEST_F(TandorRun, AssemblesWithListingAsTheGoldenFilesShow) {
    ToolRun result = run({"demo.tdr", "/l"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.console, golden("demo.console"));
    EXPECT_EQ(readFile(dir_ / "demo.lst"), golden("demo.lst"));
    EXPECT_EQ(readFile(dir_ / "demo.bin"), golden("demo.bin"));
}

TEST_F(TandorRun, NamesDefaultToTheSourceWithItsExtensionReplaced) {
    // The dot in the folder name checks that the extension is looked for in the last path
    // component only.
    fs::create_directories(dir_ / "sub.d");
    writeFile(dir_ / "sub.d" / "Prog.asm", "NOP\n");
    EXPECT_EQ(run({"./sub.d/Prog"}).status, 0);
    EXPECT_TRUE(fs::exists(dir_ / "sub.d" / "Prog.bin"));
    EXPECT_FALSE(fs::exists(dir_ / "sub.d" / "Prog.lst"));

    EXPECT_EQ(run({"sub.d/Prog.asm", "out", "list"}).status, 0);
    // NOP is octal 000240, stored low byte first as A0 00. The explicit length 2 keeps the zero
    // byte in the string.
    EXPECT_EQ(readFile(dir_ / "out.bin"), std::string("\xA0\x00", 2));
    EXPECT_TRUE(fs::exists(dir_ / "list.lst"));
    // Names keep their case: "PROG" is another file.
    ToolRun missing = run({"sub.d/PROG"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.console, "Ассемблер Tandor (DEC).\n\nФайл \"sub.d/PROG.asm\" не найден!\n");
}

TEST_F(TandorRun, NoSourceOrAFourthNameShowsTheUsage) {
    // The first list is spelled out because the element type is deduced from it; the bare braces
    // after it could not supply one.
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{}, {"/L"}, {"a", "b", "c", "d"}}) {
        ToolRun result = run(arguments);
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.console, golden("usage.console"));
    }
}

TEST_F(TandorRun, AnErrorIsReportedAndLeavesNoImageBehind) {
    // A planted image shows that a failed run deletes an old result, not merely that it writes
    // none.
    writeFile(dir_ / "bad.bin", "stale image");
    ToolRun result = run({"bad.tdr"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.console,
              "Ассемблер Tandor (DEC).\n\nПроход 1\nОшибка в строке 3 файла bad.tdr\n"
              "Адресация не определена.\n");
    EXPECT_FALSE(fs::exists(dir_ / "bad.bin"));
}

TEST_F(TandorRun, APassTwoErrorKeepsTheListingWrittenSoFar) {
    writeFile(dir_ / "far.bin", "stale image");
    ToolRun result = run({"far.tdr", "/L"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.console,
              "Ассемблер Tandor (DEC).\n\nПроход 1\nПроход 2\nОшибка в строке 2 файла far.tdr\n"
              "Адрес слишком далек.\n");
    EXPECT_EQ(readFile(dir_ / "far.lst"), "Срока   Адрес       код\n    1  000400  000240         NOP\n");
    EXPECT_FALSE(fs::exists(dir_ / "far.bin"));
}

TEST_F(TandorRun, ARunTimeFaultEndsTheRunAndWritesNothing) {
    ToolRun result = run({"fault.tdr", "/L"});
    EXPECT_EQ(result.status, 200);
    EXPECT_EQ(result.console, "Ассемблер Tandor (DEC).\n\nПроход 1\nПроход 2\nRuntime error 200\n");
    // Unlike an ordinary pass 2 error, this fault leaves no partial listing even though /L was
    // given.
    EXPECT_FALSE(fs::exists(dir_ / "fault.lst"));
    EXPECT_FALSE(fs::exists(dir_ / "fault.bin"));
    for (const auto& entry : fs::directory_iterator(dir_)) {
        // The search covers the whole path, so the scratch folder's own path must not contain .tmp
        // either.
        EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << entry.path();
    }
}

TEST_F(TandorRun, OutputsThatWouldReplaceAnInputAreRefused) {
    std::string source = readFile(dir_ / "demo.tdr");
    ToolRun overSource = run({"demo.tdr", "demo.tdr"});
    EXPECT_EQ(overSource.status, 1);
    // No pass is announced: the refusal comes before assembly starts.
    EXPECT_EQ(overSource.console,
              "Ассемблер Tandor (DEC).\n\nФайл \"demo.tdr\" является исходным, запись в него запрещена!\n");
    // The third name is the listing, aimed here at a file that the source includes.
    ToolRun overInclude = run({"demo.tdr", "x.bin", "demo.inc"});
    EXPECT_EQ(overInclude.status, 1);
    EXPECT_NE(overInclude.console.find("Файл \"demo.inc\" является исходным"), std::string::npos);
    ToolRun binIsListing = run({"demo.tdr", "same.out", "same.out"});
    EXPECT_EQ(binIsListing.status, 1);
    EXPECT_EQ(readFile(dir_ / "demo.tdr"), source);
    // The text is written out here, so a change to the demo.inc fixture has to be repeated in this
    // line.
    EXPECT_EQ(readFile(dir_ / "demo.inc"), "; subroutine kept in its own file\nSUBR:   INC R0\n        RTS R7\n");
    EXPECT_FALSE(fs::exists(dir_ / "x.bin"));
    EXPECT_FALSE(fs::exists(dir_ / "same.out"));
}

TEST_F(TandorRun, OnlyRegularFilesAreRead) {
    fs::create_directories(dir_ / "folder.tdr");
    ToolRun result = run({"folder.tdr"});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.console.find("Файл \"folder.tdr\" не найден!"), std::string::npos);
}

}  // namespace

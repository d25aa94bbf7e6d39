// The plug-in sample project run by mivo-batch, with the library beside it as the project names it.
#include "batch/batch_commands.h"
#include "batch/batch_options.h"
#include "blocks/block_library.h"
#include "blocks/plugin_policy.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <sstream>

namespace mivo::batch {
namespace {

namespace fs = std::filesystem;

// Takes one sample project through the batch runner in two ways: inside the test process, where
// Run parses the arguments and calls RunProject with string streams, and as the built program
// started through a shell. The fixture gives each in-process test a folder holding only a copy of
// the project. Whether libblokko.so is copied beside it and whether --allow-plugins is passed then
// decide which outcome the test sees.
class PluginSampleTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InstallBlockLibrary(); }
    void SetUp() override {
        // The process id keeps test processes that run side by side out of each other's folder.
        // Tests in one process reuse the name, so TearDown has to remove the folder: copy_file
        // throws when its target already exists.
        dir = fs::temp_directory_path() / ("mivo-blokko-sample-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        fs::copy_file(fs::path(MIVO_EXAMPLES_DIR) / "plugin_atan2.mv", dir / "plugin_atan2.mv");
    }
    void TearDown() override {
        fs::remove_all(dir);
        // The permission is not part of the fixture object and would outlive it; Ask is put back
        // so that one test's switch does not decide the next test.
        SetPluginPermission(PluginPermission::Ask);
    }

    int Run(std::vector<std::string> args) {
        out.str("");
        err.str("");
        std::string error;
        const auto command = ParseCommandLine(args, error);
        // A parse failure ends with kExitUsage before the project is opened. The refused plug-in
        // run ends with the same code, so the error text is what tells the two apart.
        if (!command) {
            err << error;
            return kExitUsage;
        }
        return RunProject(command->run, out, err, false);
    }

    fs::path dir;
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(PluginSampleTest, RunsWithPluginsAllowedAndGivesQuarterPi) {
    fs::copy_file(MIVO_BLOKKO, dir / "libblokko.so");
    ASSERT_EQ(Run({"run", (dir / "plugin_atan2.mv").string(), "--allow-plugins", "--end", "0.2"}), kExitOk)
        << err.str();
    // pi/4 as the recorder keeps it, a 32-bit float.
    EXPECT_EQ(out.str(), "t,A\n0,0.7853981852531433\n0.1,0.7853981852531433\n");
}

TEST_F(PluginSampleTest, WithoutPermissionNothingLoadsAndTheRunIsRefused) {
    fs::copy_file(MIVO_BLOKKO, dir / "libblokko.so");
    const std::string project = (dir / "plugin_atan2.mv").string();
    EXPECT_EQ(Run({"run", project}), kExitUsage);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(), "mivo-batch: the project uses the plug-in library " + (dir / "libblokko.so").string() +
                             ", which runs its own code; allow it with --allow-plugins\n");
}

TEST_F(PluginSampleTest, AMissingLibraryFailsTheRun) {
    EXPECT_EQ(Run({"run", (dir / "plugin_atan2.mv").string(), "--allow-plugins"}), kExitFile);
    // Both lines are compared in full, so the order of the message and of the batch report counts
    // too.
    EXPECT_EQ(err.str(), "mivo-batch: Ошибка в DLL!\nmivo-batch: the plug-in library " +
                             (dir / "libblokko.so").string() + " could not be loaded\n");
    EXPECT_EQ(out.str(), "");
}

// The program as built, on the sample where it lies: the library comes from the build's shipped folder.
TEST(PluginSampleAsShipped, RunsFromTheBuildWithPluginsAllowed) {
    // The quotes keep paths with spaces whole, and 2>&1 puts error text into the compared output,
    // so a stray message fails the test.
    const std::string command = std::string("'") + MIVO_BATCH + "' run '" + MIVO_EXAMPLES_DIR +
                                "/plugin_atan2.mv' --allow-plugins --end 0.2 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[256];
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    const int status = ::pclose(pipe);
    // pclose returns a wait status; WEXITSTATUS means something only after WIFEXITED has confirmed
    // a normal exit.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), kExitOk) << output;
    EXPECT_EQ(output, "t,A\n0,0.7853981852531433\n0.1,0.7853981852531433\n");
}

}  // namespace
}  // namespace mivo::batch

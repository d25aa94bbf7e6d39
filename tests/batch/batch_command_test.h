// A fixture for mivo-batch tests: a private folder for the files a test writes, and the command line run
// as the program runs it, its output and errors kept.
#pragma once

#include "batch/command_line.h"
#include "blocks/block_library.h"
#include "model/error_state.h"
#include "model/run_state.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace mivo::batch {

class BatchCommandTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InstallBlockLibrary(); }
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = std::filesystem::temp_directory_path() /
              ("mivo-" + std::string(test->test_suite_name()) + "-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        std::filesystem::remove_all(dir);
        endTime = 10.0;
        ClearError();
    }

    std::string Path(const char* name) const { return (dir / name).string(); }

    // The exit status of `mivo-batch args...`; what it printed is in `out` and `err`.
    int Batch(const std::vector<std::string>& args) {
        out.str("");
        err.str("");
        return RunCommandLine(args, out, err, false);
    }

    std::filesystem::path dir;
    std::ostringstream out;
    std::ostringstream err;
};

}  // namespace mivo::batch

// gcab packs the files from a staging folder removed afterwards.
#include "small_archive.h"

#include "platform/process.h"
#include "support/temporary_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace mivo::setup {

// The paths serve both as places in the staging folder and as member names, so they must be
// relative. The map hands them over in sorted order.
const std::map<std::string, std::string> kSmallPackage = {
    {"bin/mivo", "#!/bin/sh\n"},
    {"bin/mivo-setup", "#!/bin/sh\n"},
    {"share/mivo/help/7001.html", "<html></html>"},
    {"share/mivo/prog/C/ReadMe.txt", "C"},
    {"share/mivo/examples/pid.mv", "Mivo Workbench"},
    {"share/mivo/doc/manual.html", "<html></html>"},
};

std::string MakeArchive(const std::string& folder, const std::map<std::string, std::string>& files) {
    namespace fs = std::filesystem;
    const std::string stage = folder + "/stage";
    const std::string cab = folder + "/mivo.cab";
    // The members are named relative to the staging folder, where gcab runs, while the archive
    // path goes in as given; `folder` should therefore be absolute.
    std::vector<std::string> argv = {"gcab", "-c", cab};
    for (const auto& [path, text] : files) {
        fs::create_directories(fs::path(stage + "/" + path).parent_path());
        testing::WriteFile(stage + "/" + path, text);
        argv.push_back(path);
    }
    // ASSERT_EQ cannot be used in a function that returns a value, so after a failure the clean-up
    // still runs.
    EXPECT_EQ(RunProgram(argv, stage).status, 0);
    fs::remove_all(stage);
    return cab;
}

}  // namespace mivo::setup

// The CSV of a sample run, parsed into columns.
#include "example_runs.h"

#include "batch/command_line.h"
#include "blocks/block_library.h"
#include "model/run_state.h"

#include <gtest/gtest.h>

#include <sstream>

namespace mivo::batch {

// Runs a sample project in-process and turns its CSV into columns of doubles, creating a column
// when its index first appears; a failed run is reported as a test failure.
std::vector<std::vector<double>> RunExampleColumns(const std::string& name) {
    InstallBlockLibrary();
    // The page length is global, so a value left by an earlier run would otherwise carry over.
    endTime = 10.0;
    std::ostringstream out, err;
    EXPECT_EQ(RunCommandLine({"run", std::string(MIVO_EXAMPLES_DIR) + "/" + name}, out, err, false), 0) << err.str();
    std::istringstream csv(out.str());
    std::string line;
    std::getline(csv, line);  // the header
    std::vector<std::vector<double>> columns;
    while (std::getline(csv, line)) {
        std::istringstream fields(line);
        std::string field;
        for (std::size_t k = 0; std::getline(fields, field, ','); ++k) {
            if (columns.size() <= k) columns.resize(k + 1);
            columns[k].push_back(std::stod(field));
        }
    }
    return columns;
}

}  // namespace mivo::batch

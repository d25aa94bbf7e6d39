// The include graph of src/ against the layer table: a folder includes only its own headers and those of
// folders on lower layers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Bottom to top. Folders on one layer do not include each other. The engines of the fuzzy controller and
// the neural network sit below the block library, whose blocks wrap them; the network's training uses
// the optimiser's searches.
const std::map<std::string, int> kLayers = {
    {"platform", 0},
    {"model", 1},
    {"analysis", 2},
    {"fuzzy", 2},
    {"optimisation", 2},
    {"neural", 3},
    {"blocks", 4},
    {"synthesis", 5},
    {"codegen", 5},
    // The rules and the arithmetic behind the windows, without Qt: the shared ones, then each window's.
    {"widgets/logic", 5},
    {"widgets/plot", 5},
    {"views/plot", 6},
    {"shell/logic", 6},
    {"setup/logic", 6},
    {"batch", 7},
    {"python", 7},
    {"tandor", 7},
    {"blokko", 7},
    // The Qt side.
    {"widgets", 8},
    {"views", 9},
    {"analysis/ui", 9},
    {"blocks/ui", 9},
    {"codegen/ui", 9},
    {"fuzzy/ui", 9},
    {"neural/ui", 9},
    {"optimisation/ui", 9},
    {"synthesis/ui", 9},
    {"setup", 9},
    {"shell", 10},
};

// The folder a path under src/ belongs to: its first component, or the first two where the second is a
// library of its own (the windows of a subsystem, the rules behind them, the plot arithmetic).
std::string FolderOf(const std::string& relative) {
    const auto first = relative.find('/');
    if (first == std::string::npos) return "";
    const std::string top = relative.substr(0, first);
    const auto second = relative.find('/', first + 1);
    if (second != std::string::npos) {
        const std::string sub = relative.substr(first + 1, second - first - 1);
        if (sub == "ui" || sub == "logic" || sub == "plot") return top + "/" + sub;
    }
    return top;
}

struct Violation {
    std::string file;
    std::string include;
    std::string why;
};

std::vector<Violation> FindViolations() {
    const fs::path root = MIVO_SOURCE_DIR;
    const std::regex includeLine(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<Violation> found;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h" && ext != ".c" && ext != ".def")) continue;
        const std::string file = fs::relative(entry.path(), root).generic_string();
        const std::string from = FolderOf(file);
        const auto fromLayer = kLayers.find(from);
        if (fromLayer == kLayers.end()) {
            found.push_back({file, "", "folder '" + from + "' is missing from the layer table"});
            continue;
        }
        std::ifstream in(entry.path());
        std::string line;
        std::smatch match;
        while (std::getline(in, line)) {
            if (!std::regex_search(line, match, includeLine)) continue;
            const std::string include = match[1];
            if (include.find('/') == std::string::npos || !fs::exists(root / include)) continue;
            const std::string to = FolderOf(include);
            if (to == from) continue;
            const auto toLayer = kLayers.find(to);
            if (toLayer == kLayers.end()) {
                found.push_back({file, include, "folder '" + to + "' is missing from the layer table"});
            } else if (toLayer->second >= fromLayer->second) {
                found.push_back({file, include,
                                 from + " (layer " + std::to_string(fromLayer->second) + ") may not include " + to +
                                     " (layer " + std::to_string(toLayer->second) + ")"});
            }
        }
    }
    return found;
}

TEST(Layering, EveryIncludePointsDown) {
    for (const Violation& v : FindViolations()) ADD_FAILURE() << v.file << ": " << v.include << ": " << v.why;
}

TEST(Layering, FolderOfNamesSubLibraries) {
    EXPECT_EQ(FolderOf("views/plot/nice_step.h"), "views/plot");
    EXPECT_EQ(FolderOf("fuzzy/ui/fuzzy_dlg.cpp"), "fuzzy/ui");
    EXPECT_EQ(FolderOf("codegen/templates/linear_templates.cpp"), "codegen");
    EXPECT_EQ(FolderOf("model/schema.h"), "model");
}

}  // namespace

// The arguments of `mivo-batch optimise`.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace mivo::batch {

// A block parameter to tune, by cell and index, with its search range when one is given.
struct OptimiseParam {
    int col = 0;
    int row = 0;
    int index = 0;
    bool hasRange = false;  // without one the table's range for this position is used
    double lower = 0.0;
    double upper = 0.0;
    bool log = false;
};

struct OptimiseOptions {
    std::string project;
    int point = -1;  // letter index of the error point
    double horizon = 0.0;
    std::optional<double> step;
    std::vector<OptimiseParam> params;
    std::optional<int> method;
    std::optional<int> criterion;
    std::optional<std::string> out;
};

// Parses the arguments after "optimise"; on failure `error` says what is wrong.
bool ParseOptimise(const std::vector<std::string>& args, OptimiseOptions& options, std::string& error);

}  // namespace mivo::batch

// The arguments of `mivo-batch optimise`.
#pragma once

#include "batch/option_table.h"

#include <optional>
#include <string>
#include <string_view>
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

extern const CommandSyntax kOptimiseCommand;

// Checks the values read by kOptimiseCommand; on failure `error` says what is wrong.
bool ReadOptimise(const ParsedArguments& args, OptimiseOptions& options, std::string& error);

// The parts of a text between its commas; one part for a text without any.
std::vector<std::string> SplitCommas(const std::string& text);
// COL,ROW,INDEX or COL,ROW,INDEX,LOWER,UPPER[,log]; nothing for any other text.
std::optional<OptimiseParam> ParseParam(const std::string& text);

// The search method by its name, probe, coordinate or gradient: 0, 1 or 2.
std::optional<int> ParseMethod(std::string_view text);

}  // namespace mivo::batch

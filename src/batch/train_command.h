// `mivo-batch train`: trains the network blocks of a project against a reference point.
#pragma once

#include "batch/option_table.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace mivo::batch {

struct TrainOptions {
    std::string project;
    int outputPoint = -1;    // letter index of the network's (or its plant's) output
    int referencePoint = 1;  // letter index of the reference signal, B unless given
    double horizon = 0.0;
    std::optional<double> step;
    std::optional<double> minWeight, maxWeight;
    std::optional<int> method;
    std::optional<std::string> out;
};

extern const CommandSyntax kTrainCommand;

// Checks the values read by kTrainCommand; on failure `error` says what is wrong.
bool ReadTrain(const ParsedArguments& args, TrainOptions& options, std::string& error);

// Trains every network block of the project's own schema, prints the criterion and writes the trained
// project to `options.out` when given. Returns the exit status.
int TrainProject(const TrainOptions& options, std::ostream& out, std::ostream& err);

}  // namespace mivo::batch

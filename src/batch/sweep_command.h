// mivo-batch sweep: one block parameter over a list of values, each run in a process of its own.
#pragma once

#include "batch/option_table.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace mivo::batch {

struct SweepOptions {
    std::string project;
    int col = 0;
    int row = 0;
    int index = 0;
    std::vector<double> values;
    int point = 0;      // the error point of the criterion, 0 = A
    int criterion = 1;  // as optimise counts them
    int jobs = 1;
    std::optional<std::string> out;
    bool list = false;      // print one command line per value instead of running them
    bool noHeader = false;  // the rows alone, as the command line of one value prints them
};

extern const CommandSyntax kSweepCommand;

// Checks the values read by kSweepCommand; on failure `error` says what is wrong.
bool ReadSweep(const ParsedArguments& args, SweepOptions& options, std::string& error);

// Writes "value,criterion,A,..." and one row per value in the order given: the criterion of the error
// point over the project's page length and the last recorded value of every shown view point. With more
// than one job each value is run by `program` (mivo-batch itself) as the command line --list prints.
int Sweep(const SweepOptions& options, const std::string& program, std::ostream& out, std::ostream& err);

}  // namespace mivo::batch

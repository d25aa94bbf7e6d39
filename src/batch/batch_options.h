// The command line of mivo-batch, parsed into what each command needs.
#pragma once

#include "batch/codegen_command.h"
#include "batch/frequency_commands.h"
#include "batch/optimise_options.h"
#include "batch/option_table.h"
#include "batch/sweep_command.h"
#include "batch/synthesis_commands.h"
#include "batch/tf_command.h"
#include "batch/train_command.h"
#include "model/view_point.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mivo::batch {

struct RunOptions {
    std::string project;
    std::vector<int> points;  // letter indexes; empty: every marked and shown point
    std::optional<double> end;
    std::optional<double> step;
    int pages = 1;
    std::optional<std::string> csv;
    bool allowPlugins = false;  // load the plug-in libraries the project names
};

struct InfoOptions {
    std::string project;
};

struct ConvertOptions {
    std::string input;
    std::string output;
};

struct Command {
    enum Kind { Run, Info, Convert, Optimise, Tf, Train, Bode, Hodograph, Synthesis, Codegen, Sweep, Help } kind = Help;
    RunOptions run;
    InfoOptions info;
    ConvertOptions convert;
    TfOptions tf;
    BodeOptions bode;
    HodographOptions hodograph;
    OptimiseOptions optimise;
    TrainOptions train;
    SynthesisOptions synthesis;  // iochar, synth, simplify, regulator
    CodegenOptions codegen;
    SweepOptions sweep;
};

// The view points A and B of a contour from A to B; they must differ, else `error` is `samePoint`.
bool ParseContour(const std::string& start, const std::string& end, std::string_view samePoint, int& startIndex,
                  int& endIndex, std::string& error);
// A whole number from `low` to `high`, nothing else in the text.
std::optional<int> ParseWholeNumber(std::string_view text, int low, int high);

// The usage lines printed for bad arguments.
std::string UsageText();
// The usage lines and every command's options, for --help.
std::string HelpText();

// Parses everything after the program name; on failure `error` says what is wrong.
std::optional<Command> ParseCommandLine(const std::vector<std::string>& args, std::string& error);

}  // namespace mivo::batch

// mivo-batch bode and hodograph: the frequency characteristics and the hodograph of a contour.
#pragma once

#include "batch/option_table.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace mivo::batch {

struct BodeOptions {
    std::string project;
    int start = 0;  // view point indexes, 0 = A
    int end = 1;
    double lgwMin = -3.0;
    double lgwMax = 3.0;
    std::optional<int> points;       // lines of each characteristic; empty: the export's own count
    std::optional<std::string> out;  // the amplitude export; the phase export goes to OUT.phase
};

struct HodographOptions {
    std::string project;
    int start = 0;
    int end = 1;
    bool popov = false;
    std::optional<std::string> out;  // the hodograph export; the describing-function curve to OUT.curve
};

extern const CommandSyntax kBodeCommand;
extern const CommandSyntax kHodographCommand;

// Check the values read by those tables; on failure `error` says what is wrong.
bool ReadBode(const ParsedArguments& args, BodeOptions& bode, std::string& error);
bool ReadHodograph(const ParsedArguments& args, HodographOptions& hodograph, std::string& error);

// Prints W(s), the autoscaled ranges and the 200 export lines (lg w, L in dB, phi in degrees), or
// writes the two exports with --out; a fault of the schema prints its code and message.
int ShowBode(const BodeOptions& options, std::ostream& out, std::ostream& err);

// Prints W(s), the nonlinear part and its reduction, the point counts, and the closed-loop report (or
// the Popov texts); --out writes the hodograph and the describing-function curve exports.
int ShowHodograph(const HodographOptions& options, std::ostream& out, std::ostream& err);

}  // namespace mivo::batch

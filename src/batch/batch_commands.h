// The commands of mivo-batch, on the same core as the workbench; each returns the exit status.
#pragma once

#include "batch/batch_options.h"

#include <iosfwd>

namespace mivo::batch {

enum ExitStatus {
    kExitOk = 0,
    kExitModelFault = 1,  // a fault of the schema, or an arithmetic fault during the run
    kExitUsage = 2,       // bad arguments
    kExitFile = 3,        // a project that cannot be read, or an output that cannot be written
};

// Whether a command may take `steps` model steps: no more than one run can record.
bool WithinRunLength(double steps);
// Refuses on `err`, before anything runs, a search of up to `evaluations` runs of `horizon` seconds at
// `step` that would take more steps than one run may: it would go on for hours with nothing to show.
bool CheckSearchLength(double evaluations, double horizon, double step, std::ostream& err);

// Runs the transient response and writes its samples as CSV: "t,A,C", one row per step.
// With `terminal` set a progress bar is drawn on `err`.
int RunProject(const RunOptions& options, std::ostream& out, std::ostream& err, bool terminal);
// Lists the parts by cell with names and parameters, the view points, the step and the page length.
int ShowInfo(const InfoOptions& options, std::ostream& out, std::ostream& err);
// Reads either version and writes version 3.0.
int ConvertProject(const ConvertOptions& options, std::ostream& err);

}  // namespace mivo::batch

// `mivo-batch optimise`: tunes marked block parameters of a project and reports the result.
#pragma once

#include "batch/optimise_options.h"

#include <iosfwd>

namespace mivo::batch {

// Marks the named parameters, runs the search and prints the best criterion and the parameter values;
// writes the tuned project to `options.out` when given. With `terminal` set a progress bar with the
// remaining time is drawn on `err`. Returns the exit status.
int OptimiseProject(const OptimiseOptions& options, std::ostream& out, std::ostream& err, bool terminal);

}  // namespace mivo::batch

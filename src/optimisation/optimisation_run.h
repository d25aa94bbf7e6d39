// A whole optimisation run over the program-wide table `optItems` on a compiled schema.
#pragma once

#include "optimisation/simulation_criterion.h"

#include <cstdint>
#include <string>
#include <vector>

namespace mivo {

class Schema;

struct OptimisationOutcome {
    // Why the run did not start; empty when it ran. Nothing was changed when it is set.
    std::string refusal;
    bool cancelled = false;
    // Whether some evaluation succeeded; when none did the parameters keep the values they had.
    bool found = false;
    // The criterion at the parameters left in the table: the best value met, or 1e30.
    double criterion = kFailedCriterion;
    std::int32_t evaluations = 0;
    // Per entry, the method's last spacing in search coordinates.
    std::vector<double> spacing;
};

// The test of everything a run needs, before any evaluation: the table, the ranges and current values,
// the settings, the horizon and step, and the error points of the current mode. Empty when it can run.
std::string CheckRun(const Schema& schema);

// Runs the selected method on entries 0 .. optItemCount - 1 with horizon `endTime` and the schema's step.
// The schema must be compiled, sorted and free of algebraic loops. On return every target holds the best
// point met, whether the run ended by its rules or was cancelled, and the outcome gives its criterion.
OptimisationOutcome RunOptimisation(Schema& schema, RunMonitor& monitor);

}  // namespace mivo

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
    // The criterion at the parameters left in the table; 1e30 when no evaluation succeeded or when a
    // cancel left them at a point no evaluation completed.
    double criterion = kFailedCriterion;
    std::int32_t evaluations = 0;
    // Per entry, the method's last spacing in search coordinates.
    std::vector<double> spacing;
};

// The test of everything a run needs, before any evaluation: the table, the ranges and current values,
// the settings, the horizon and step, and the error points of the current mode. Empty when it can run.
std::string CheckRun(const Schema& schema);

// Runs the selected method on entries 0 .. optItemCount - 1 with horizon `endTime` and the schema's step.
// The schema must be compiled, sorted and free of algebraic loops. On return every target holds the point
// the method left, within its range, whether the run ended by its rules or was cancelled, and the outcome
// gives its criterion: measured by the method there or, when it ended after a move, by one more evaluation.
OptimisationOutcome RunOptimisation(Schema& schema, RunMonitor& monitor);

}  // namespace mivo

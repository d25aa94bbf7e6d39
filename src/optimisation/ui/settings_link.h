// The optimiser's settings and the workbench's settings file: taken at start, given back on each change.
#pragma once

namespace mivo {

struct OptimisationSettings;
struct WorkbenchSettings;

// The section "Optimization" and the criterion weights as read from the file become the run's settings.
void TakeOptimisationSettings(const WorkbenchSettings& from, OptimisationSettings& to);
// The run's settings go back to be written at exit.
void GiveOptimisationSettings(const OptimisationSettings& from, WorkbenchSettings& to);

}  // namespace mivo

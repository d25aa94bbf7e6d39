// The command "Оптимизация" on a schema editor: the preparation of a run in time and the dialog.
#pragma once

namespace mivo {

class ResultHost;

// Compiles the host's schema, orders it, checks it for algebraic loops and chooses the step (a fault is
// shown in the error window and ends the command), then shows the optimisation dialog; when it closes
// the macro body copies of the compile are released. The parameter values reached stay in the blocks.
void StartOptimisation(ResultHost& host);

}  // namespace mivo

// The preparation that every analysis command shares, its end, and the report of its faults.
#pragma once

#include "model/error_state.h"

namespace mivo {

struct AnalysisContext;
class Schema;

// The first phase of an analysis of `schema`: the context takes the schema and forgets the results
// and the delay of the last analysis; the schema is compiled at the top level, which copies the macro
// bodies and resolves the view points. A fault of the compile goes to ReportAnalysisError and is
// returned. The command itself decides whether its editor comes forward (`bringToFront`).
ModelFault BeginAnalysis(Schema& schema, AnalysisContext& context);

// The rest of the preparation of a run in time: the evaluation list is ordered and checked for
// algebraic loops and the step is chosen. The first fault goes to ReportAnalysisError and is returned.
ModelFault PrepareTimeRun(Schema& schema, AnalysisContext& context);

// An analysis that succeeded or was cancelled: the macro body copies made by its compile are released.
void EndAnalysis(AnalysisContext& context);

// The current fault of an analysis: the macro body copies are released, W(s) and the zero-pole form
// forgotten, and the user interface shows the fault in the editor of the schema it was found in.
// Returns the fault.
ModelFault ReportAnalysisError(AnalysisContext& context);

}  // namespace mivo

// Preparing, ending and failing an analysis.
#include "analysis/begin_analysis.h"

#include "analysis/analysis_context.h"
#include "model/compiler.h"
#include "model/macro_block.h"
#include "model/run.h"
#include "model/schema.h"
#include "model/user_interface.h"

namespace mivo {

ModelFault BeginAnalysis(Schema& schema, AnalysisContext& context) {
    context.schema = &schema;
    // Zeroed here because ClearAnalysisResults leaves the delay alone; the contour's start and end
    // keep their values too.
    context.delay = 0.0L;
    ClearAnalysisResults(context);
    Compile(schema);
    if (errorCode) return ReportAnalysisError(context);
    return {};
}

ModelFault PrepareTimeRun(Schema& schema, AnalysisContext& context) {
    SortEvaluationList(schema);
    // Later steps are skipped once errorCode is set, so the fault reported is the first one found.
    if (!errorCode) CheckAlgebraicLoops(schema);
    if (!errorCode) {
        // ChooseStep hands its fault back as a value; raising it puts it where CurrentFault reads
        // it for the report.
        if (const ModelFault fault = ChooseStep(schema)) RaiseError(static_cast<std::uint8_t>(fault.code));
    }
    if (errorCode) return ReportAnalysisError(context);
    return {};
}

void EndAnalysis(AnalysisContext& context) {
    // The schema is null until an analysis has begun, so an early call does nothing.
    if (context.schema) ReleaseMacroCopies(*context.schema);
}

ModelFault ReportAnalysisError(AnalysisContext& context) {
    // Taken first: releasing the copies must not lose which window and cell the fault belongs to.
    const ModelFault fault = CurrentFault();
    EndAnalysis(context);
    ClearAnalysisResults(context);
    CurrentUserInterface().ShowAnalysisError(fault);
    return fault;
}

}  // namespace mivo

// Clearing the results an analysis leaves in its context.
#include "analysis/analysis_context.h"

namespace mivo {

void ClearAnalysisResults(AnalysisContext& context) {
    context.transfer.reset();
    context.zeroPoleForm = ZeroPoleForm{};
    context.nonlinearOutput = nullptr;
    context.nonlinearInput = nullptr;
}

}  // namespace mivo

// The optimisation command.
#include "optimisation/ui/optimisation_command.h"

#include "analysis/analysis_context.h"
#include "analysis/begin_analysis.h"
#include "optimisation/ui/optimize_dlg.h"
#include "widgets/result_host.h"

namespace mivo {

// Shows the optimisation dialog between BeginAnalysis and EndAnalysis. A true result from either
// preparation call ends the command, and the inner block destroys the dialog before EndAnalysis
// runs.
void StartOptimisation(ResultHost& host) {
    AnalysisContext& context = analysisContext;
    if (BeginAnalysis(host.schema(), context)) return;
    if (PrepareTimeRun(host.schema(), context)) return;
    {
        TOptimizeDlg dialog(host.schema(), host.hostWidget());
        dialog.exec();
    }
    EndAnalysis(context);
}

}  // namespace mivo

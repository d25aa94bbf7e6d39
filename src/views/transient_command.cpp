// The transient response command.
#include "views/transient_command.h"

#include "analysis/analysis_context.h"
#include "analysis/begin_analysis.h"
#include "model/compiler.h"
#include "model/error_state.h"
#include "model/run.h"
#include "model/schema.h"
#include "shell/mdi_child.h"
#include "views/tht_form.h"
#include "views/tht_setup_dlg.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace mivo {

namespace {

// Sorting, the loop check and the step, each stopping at its fault.
bool PrepareRun(Schema& schema, AnalysisContext& context) {
    SortEvaluationList(schema);
    if (!errorCode) CheckAlgebraicLoops(schema);
    if (!errorCode) {
        if (const ModelFault fault = ChooseStep(schema)) RaiseError(static_cast<std::uint8_t>(fault.code));
    }
    if (!errorCode) return true;
    ReportAnalysisError(context);
    return false;
}

}  // namespace

ThtForm* StartTransientResponse(TMDIChild& editor, QMdiArea* area) {
    Schema& schema = editor.schema();
    AnalysisContext& context = analysisContext;
    if (BeginAnalysis(schema, context)) return nullptr;
    if (!PrepareRun(schema, context)) return nullptr;
    ThtSetupDlg dialog(schema, SetupMode::FirstTime, 0, &editor);
    if (dialog.exec() != QDialog::Accepted) {
        EndAnalysis(context);
        return nullptr;
    }
    // The study holds the macro body copies from here on and releases them when its window closes.
    auto* form = new ThtForm(schema);
    if (area) {
        QMdiSubWindow* frame = area->addSubWindow(form);
        frame->setAttribute(Qt::WA_DeleteOnClose);
        editor.AddResultWindow(frame);
        frame->show();
    } else {
        editor.AddResultWindow(form);
        form->show();
    }
    return form;
}

}  // namespace mivo

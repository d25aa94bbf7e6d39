// The transient response and phase portrait commands.
#include "views/transient_command.h"

#include "analysis/analysis_context.h"
#include "analysis/begin_analysis.h"
#include "model/schema.h"
#include "views/phase_face_form.h"
#include "views/tht_form.h"
#include "views/tht_setup_dlg.h"
#include "views/tpf_setup_dlg.h"
#include "widgets/result_host.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace mivo {

namespace {

// The study holds the macro body copies from here on and releases them when its window closes.
template <typename Form>
Form* ShowResultWindow(ResultHost& host, QMdiArea* area) {
    auto* form = new Form(host.schema());
    if (area) {
        QMdiSubWindow* frame = area->addSubWindow(form);
        frame->setAttribute(Qt::WA_DeleteOnClose);
        host.AddResultWindow(frame);
        frame->show();
    } else {
        host.AddResultWindow(form);
        form->show();
    }
    return form;
}

// Compiles and prepares the host's schema, then asks `Dialog`; false when the command ends there.
template <typename Dialog, typename... Args>
bool PrepareAndAsk(ResultHost& host, Args... args) {
    Schema& schema = host.schema();
    AnalysisContext& context = analysisContext;
    if (BeginAnalysis(schema, context)) return false;
    if (PrepareTimeRun(schema, context)) return false;
    Dialog dialog(schema, SetupMode::FirstTime, args..., host.hostWidget());
    if (dialog.exec() == QDialog::Accepted) return true;
    EndAnalysis(context);
    return false;
}

}  // namespace

ThtForm* StartTransientResponse(ResultHost& host, QMdiArea* area) {
    if (!PrepareAndAsk<ThtSetupDlg>(host, PointSet{0})) return nullptr;
    return ShowResultWindow<ThtForm>(host, area);
}

TPhaseFaceForm* StartPhasePortrait(ResultHost& host, QMdiArea* area) {
    if (!PrepareAndAsk<TpfSetupDlg>(host, 0, kDerivativeAxis)) return nullptr;
    return ShowResultWindow<TPhaseFaceForm>(host, area);
}

}  // namespace mivo

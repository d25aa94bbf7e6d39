// The frequency-domain commands.
#include "shell/frequency_commands.h"

#include "analysis/analysis_context.h"
#include "analysis/begin_analysis.h"
#include "analysis/contour_transfer.h"
#include "analysis/ui/godo_form.h"
#include "analysis/ui/godo_setup_dlg.h"
#include "analysis/ui/lach_setup_dlg.h"
#include "analysis/ui/lafc_form.h"
#include "analysis/ui/ws_form.h"
#include "shell/main_form.h"
#include "shell/mdi_child.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace mivo {
namespace {

// A result window inside the frame, closed with its editor or before any change of its schema; a plot
// gets most of the frame's room.
void Open(TMainForm& form, TMDIChild& editor, QWidget* window, bool plot = true) {
    QMdiSubWindow* frame = form.mdiArea()->addSubWindow(window);
    frame->setAttribute(Qt::WA_DeleteOnClose);
    editor.AddResultWindow(frame);
    frame->show();
    if (plot) form.FitToArea(frame);
}

// The preparation and the setup dialog of a command; false when the compile failed or the dialog was
// cancelled, and the macro copies of the compile are released either way.
template <typename Dialog, typename Choice>
bool Prepare(TMDIChild& editor, Choice& choice) {
    AnalysisContext& context = analysisContext;
    if (BeginAnalysis(editor.schema(), context)) return false;
    context.reopened = false;
    Dialog dialog(editor.schema(), choice, false, &editor);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    EndAnalysis(context);
    return accepted;
}

void StartCharacteristics(TMainForm& form, TMDIChild& editor) {
    LafcChoice choice;
    if (!Prepare<TLACHSetupDlg>(editor, choice)) return;
    analysisContext.bringToFront = false;
    ContourTransfer w;
    const ModelFault fault = DeriveContourTransfer(editor.schema(), choice.start, choice.end, analysisContext, w);
    analysisContext.bringToFront = true;
    if (!fault) Open(form, editor, new TLAFCForm(editor.schema(), std::move(w.zeroPoleForm), w.delay, choice));
}

void StartHodograph(TMainForm& form, TMDIChild& editor, bool popov) {
    GodoChoice choice;
    choice.request.popov = popov;
    if (!Prepare<TGodoSetupDlg>(editor, choice)) return;
    auto* window = new TGodoForm(editor.schema(), choice);
    QObject::connect(window, &TGodoForm::studied, &form, &TMainForm::RefreshCommands);
    Open(form, editor, window);
}

}  // namespace

void InstallFrequencyCommands(TMainForm& form) {
    form.InstallAnalysis(TMainForm::Analysis::TransferFunction, [&form](TMDIChild* editor) {
        if (!editor) return;
        auto* window = new TWSForm(*editor);
        QObject::connect(window, &TWSForm::formulaShown, &form, &TMainForm::RefreshCommands);
        Open(form, *editor, window, false);
    });
    form.InstallAnalysis(TMainForm::Analysis::Lafc, [&form](TMDIChild* editor) {
        if (editor) StartCharacteristics(form, *editor);
    });
    form.InstallAnalysis(TMainForm::Analysis::Hodograph, [&form](TMDIChild* editor) {
        if (editor) StartHodograph(form, *editor, false);
    });
    form.InstallAnalysis(TMainForm::Analysis::PopovLine, [&form](TMDIChild* editor) {
        if (editor) StartHodograph(form, *editor, true);
    });
}

}  // namespace mivo

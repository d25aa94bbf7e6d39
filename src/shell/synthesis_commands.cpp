// The synthesis commands: each asks its dialog and opens the synthesised schema in a new editor.
#include "shell/synthesis_commands.h"

#include "analysis/analysis_context.h"
#include "analysis/begin_analysis.h"
#include "codegen/ui/language_dialog.h"
#include "model/compiler.h"
#include "model/error_state.h"
#include "model/schema.h"
#include "shell/main_form.h"
#include "shell/mdi_child.h"
#include "synthesis/structure_commands.h"
#include "synthesis/ui/contour_dialogs.h"
#include "synthesis/ui/edit_ws_dialog.h"

namespace mivo {
namespace {

// A synthesised schema is the user's until it is saved: closing its window asks first.
void OpenSynthesised(TMainForm& form, SynthesisResult result) {
    if (!result.schema) return;
    result.schema->modified = 1;
    form.CreateEditor(QStringLiteral("<Cинтез>"))->AdoptSchema(*result.schema);
}

// The compile before the contour dialog, so that a schema that cannot be studied is reported first;
// the synthesis compiles again once the contour is known.
bool CanStudy(Schema& schema) {
    if (BeginAnalysis(schema, analysisContext)) return false;
    EndAnalysis(analysisContext);
    return true;
}

}  // namespace

void InstallSynthesisCommands(TMainForm& form) {
    form.InstallAnalysis(TMainForm::Analysis::StructureFromW, [&form](TMDIChild*) {
        TEditWSDlg dialog(&form);
        if (dialog.exec() != QDialog::Accepted) return;
        OpenSynthesised(form, SynthesiseFromTransfer(dialog.transfer(), analysisContext));
    });
    form.InstallAnalysis(TMainForm::Analysis::Simplification, [&form](TMDIChild* editor) {
        if (!CanStudy(editor->schema())) return;
        TStructEasyDlg dialog(editor->schema(), editor);
        if (dialog.exec() != QDialog::Accepted) return;
        OpenSynthesised(form, SimplifyStructure(editor->schema(), dialog.start(), dialog.end(), analysisContext));
    });
    form.InstallAnalysis(TMainForm::Analysis::Regulator, [&form](TMDIChild* editor) {
        if (!CanStudy(editor->schema())) return;
        TSyntezDlg dialog(editor->schema(), editor);
        if (dialog.exec() != QDialog::Accepted) return;
        OpenSynthesised(
            form, SynthesiseRegulator(editor->schema(), dialog.start(), dialog.end(), dialog.t(), analysisContext));
    });
    form.InstallAnalysis(TMainForm::Analysis::CodeGeneration, [](TMDIChild* editor) {
        Schema& schema = editor->schema();
        if (BeginAnalysis(schema, analysisContext)) return;
        CheckAlgebraicLoops(schema);
        if (errorCode) {
            ReportAnalysisError(analysisContext);
            return;
        }
        EndAnalysis(analysisContext);
        TLanguageDlg dialog(schema, editor);
        dialog.exec();
    });
}

}  // namespace mivo

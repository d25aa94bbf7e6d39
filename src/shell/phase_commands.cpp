// The phase portrait command.
#include "shell/phase_commands.h"

#include "shell/main_form.h"
#include "shell/mdi_child.h"
#include "views/phase_face_form.h"
#include "views/transient_command.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace mivo {

// Starts the phase portrait for the active editor and fits its window to the area; without an
// editor, a returned view or a subwindow as its parent, that step is skipped.
void InstallPhaseCommands(TMainForm& form) {
    form.InstallAnalysis(TMainForm::Analysis::PhasePortrait, [&form](TMDIChild* editor) {
        if (!editor) return;
        if (TPhaseFaceForm* view = StartPhasePortrait(*editor, form.mdiArea()))
            if (auto* frame = qobject_cast<QMdiSubWindow*>(view->parentWidget())) form.FitToArea(frame);
    });
}

}  // namespace mivo

// The optimisation command of the main window.
#include "shell/optimisation_commands.h"

#include "optimisation/optimisation_state.h"
#include "optimisation/ui/optimisation_command.h"
#include "optimisation/ui/settings_link.h"
#include "shell/main_form.h"
#include "shell/mdi_child.h"
#include "shell/schema_grid.h"
#include "widgets/logic/settings.h"

namespace mivo {

void InstallOptimisationCommands(TMainForm& form) {
    TakeOptimisationSettings(workbenchSettings, optimisationSettings);
    form.InstallAnalysis(TMainForm::Analysis::Optimisation, [](TMDIChild* editor) {
        if (!editor) return;
        StartOptimisation(*editor);
        // The blocks hold the values the search reached.
        editor->grid()->viewport()->update();
    });
}

}  // namespace mivo

// Connects the main window's command "&Оптимизация" to the optimisation dialog, and the optimiser's
// settings to the settings file.
#pragma once

namespace mivo {

class TMainForm;

// The settings read at start become the optimiser's; the command runs on the active editor.
void InstallOptimisationCommands(TMainForm& form);

}  // namespace mivo

// Connects the main window's commands to the result windows that exist: the transient response,
// printing through the shared print dialog, and the about box.
#pragma once

namespace mivo {

class TMainForm;

void InstallResultCommands(TMainForm& form);

}  // namespace mivo

// Connects the main window's command "Фазовый портрет" (Shift+F9) to the phase portrait window.
#pragma once

namespace mivo {

class TMainForm;

void InstallPhaseCommands(TMainForm& form);

}  // namespace mivo

// Connects the main window's command "Входо-выходная характеристика" to its dialog and graph window.
#pragma once

namespace mivo {

class TMainForm;

void InstallIoCharacteristicCommands(TMainForm& form);

}  // namespace mivo

// Connects the frequency-domain commands of the main window to their windows: W(s), the logarithmic
// characteristics, the hodograph and the Popov line.
#pragma once

namespace mivo {

class TMainForm;

void InstallFrequencyCommands(TMainForm& form);

}  // namespace mivo

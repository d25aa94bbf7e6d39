// Connects the commands of the synthesis menu to their dialogs: structure from W(s), structure
// simplification, regulator synthesis and code generation.
#pragma once

namespace mivo {

class TMainForm;

void InstallSynthesisCommands(TMainForm& form);

}  // namespace mivo

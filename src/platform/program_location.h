// Where the running program's own files lie: its folder, and the plug-in libraries shipped with it.
#pragma once

#include <string>

namespace mivo {

// The folder of the running executable; empty when the system does not tell.
std::string ProgramFolder();

// The folder of the plug-in libraries shipped with the program: lib/mivo beside the folder of the
// executable (bin/../lib/mivo when installed).
std::string ShippedPluginFolder();

}  // namespace mivo

// Where the program keeps its settings file: $XDG_CONFIG_HOME/mivo, by default ~/.config/mivo.
#pragma once

#include <string>

namespace mivo {

// The full path of the settings file `fileName` in the program's configuration folder.
std::string ConfigFilePath(const std::string& fileName);

}  // namespace mivo

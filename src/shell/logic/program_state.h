// The workbench's program-wide state besides the settings: the base folder and the palette's choice.
#pragma once

#include "model/part.h"

#include <string>

namespace mivo {

// The "EXE" folder of the settings or the working folder at start, always ending in "/".
inline std::string baseFolder;

// The type that placing a part on the grid makes.
inline TypeCode selectedPaletteType = 0;

}  // namespace mivo

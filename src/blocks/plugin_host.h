// The services the host lends to plug-in libraries through their SetHost entry.
#pragma once

#define MIVO_USERBLOCK_TYPES_ONLY
#include "mivo_userblock.h"

#include <string>

namespace mivo {

// The one table every loaded library receives; it lives as long as the program.
const MivoHost& PluginHostTable();

// Text a plug-in hands over, as the program's UTF-8: at most `limit` bytes are read, text that is not
// valid UTF-8 is taken as code page 1251, nullptr is empty.
std::string PluginText(const char* text, std::size_t limit = 4096);

}  // namespace mivo

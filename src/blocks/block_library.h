// Installing the block types into the part registry.
#pragma once

namespace mivo {

// Installs the factory of every block type the library implements; call once at start, before any part
// is made. Calling it again changes nothing.
void InstallBlockLibrary();

}  // namespace mivo

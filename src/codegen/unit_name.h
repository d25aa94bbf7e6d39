// The unit name of a generated controller, taken from its file name.
#pragma once

#include <string>
#include <string_view>

namespace mivo {

// The file name without its directory, its first 12 characters cut before the first "."; then made a
// Pascal identifier: other characters become "_", a leading digit gets a "_" before it, and an
// empty name becomes "Default".
std::string UnitNameFromPath(std::string_view path);

}  // namespace mivo

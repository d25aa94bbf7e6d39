// Upper-casing of names and expressions in UTF-8 text: Latin a-z and Cyrillic а-я only.
#pragma once

#include <string>
#include <string_view>

namespace mivo {

// Other characters, "ё" among them, are kept as they are.
std::string UpperCase(std::string_view text);

}  // namespace mivo

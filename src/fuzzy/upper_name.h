// The fold used for every comparison of fuzzy names and keywords.
#pragma once

#include <string>
#include <string_view>

#include "model/upper_case.h"

namespace mivo {

// Latin a-z and Cyrillic а-я upper-cased; every other character, "ё" among them, as it is.
inline std::string ToUpperName(std::string_view name) { return UpperCase(name); }

}  // namespace mivo

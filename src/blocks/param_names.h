// The captions of a block's parameters, looked up by index.
#pragma once

#include <initializer_list>
#include <string>

namespace mivo {

// Caption `index` of `names`; empty for an index the block does not have.
inline std::string ParamName(int index, std::initializer_list<const char*> names) {
    if (index < 0 || index >= static_cast<int>(names.size())) return {};
    return names.begin()[index];
}

}  // namespace mivo

// The unit name: the file name cut as the header expects, then made a valid identifier.
#include "codegen/unit_name.h"

namespace mivo {

namespace {

bool IsIdentifierCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace

std::string UnitNameFromPath(std::string_view path) {
    const std::size_t slash = path.find_last_of("/\\");
    std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
    file = file.substr(0, 12);
    file = file.substr(0, file.find('.'));
    std::string name;
    for (const char c : file) name += IsIdentifierCharacter(c) ? c : '_';
    if (name.empty()) return "Default";
    if (name.front() >= '0' && name.front() <= '9') name = "_" + name;
    return name;
}

}  // namespace mivo

// The configuration folder from the XDG base directory variables.
#include "platform/config_location.h"

#include <cstdlib>

namespace mivo {

std::string ConfigFilePath(const std::string& fileName) {
    std::string folder;
    // A relative XDG_CONFIG_HOME is invalid by the XDG rules and is ignored.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && xdg[0] == '/') {
        folder = xdg;
    } else if (const char* home = std::getenv("HOME"); home && home[0] != '\0') {
        folder = std::string(home) + "/.config";
    } else {
        folder = ".";
    }
    if (folder.back() != '/') folder += '/';
    return folder + "mivo/" + fileName;
}

}  // namespace mivo

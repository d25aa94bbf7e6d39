// The command line: source, image and listing names and the /L switch.
#include "command_line.h"

namespace tandor {
namespace {

// Sorts the arguments into the listing switch and file names, then fills in the names that were
// not given. The helpers look for a dot only after the last slash, so a dot in a directory name
// does not count as an extension. The image and listing defaults are built from the source name
// after it has received its own extension.
std::size_t lastComponentStart(const std::string& name) {
    std::size_t slash = name.rfind('/');
    return slash == std::string::npos ? 0 : slash + 1;
}

bool hasExtension(const std::string& name) { return name.find('.', lastComponentStart(name)) != std::string::npos; }

std::string withDefaultExtension(const std::string& name, const char* extension) {
    return hasExtension(name) ? name : name + extension;
}

// "a.b/prog.v1.asm" with ".bin" becomes "a.b/prog.bin".
std::string withReplacedExtension(const std::string& name, const char* extension) {
    std::size_t dot = name.find('.', lastComponentStart(name));
    return (dot == std::string::npos ? name : name.substr(0, dot)) + extension;
}

bool isListingSwitch(const std::string& argument) {
    return argument.size() == 2 && argument[0] == '/' && (argument[1] == 'L' || argument[1] == 'l');
}

}  // namespace

CommandLine parseCommandLine(const std::vector<std::string>& arguments) {
    CommandLine result;
    std::vector<std::string> names;
    for (const std::string& argument : arguments) {
        if (isListingSwitch(argument)) {
            result.listing = true;
        } else {
            names.push_back(argument);
        }
    }
    // On this early return the names stay empty, though `listing` may already be set.
    if (names.empty() || names.size() > 3) return result;
    result.valid = true;
    result.sourceName = withDefaultExtension(names[0], ".asm");
    result.binName =
        names.size() > 1 ? withDefaultExtension(names[1], ".bin") : withReplacedExtension(result.sourceName, ".bin");
    result.listingName =
        names.size() > 2 ? withDefaultExtension(names[2], ".lst") : withReplacedExtension(result.sourceName, ".lst");
    // A third name asks for a listing even without the switch.
    if (names.size() > 2) result.listing = true;
    return result;
}

}  // namespace tandor

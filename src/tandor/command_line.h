// The command line: source, image and listing names and the /L switch.
#pragma once

#include <string>
#include <vector>

namespace tandor {

struct CommandLine {
    bool valid = false;  // false: no source or too many names; the usage text is shown
    std::string sourceName;
    std::string binName;
    std::string listingName;
    bool listing = false;
};

// Names are used as written; only the "/L" switch ignores letter case. A name whose last path
// component has no "." gets the default extension; the default image and listing names replace
// the source's extension (from the first "." of its last component).
CommandLine parseCommandLine(const std::vector<std::string>& arguments);

}  // namespace tandor

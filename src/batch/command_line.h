// The whole command line of mivo-batch: parse, run the command, return the exit status.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace mivo::batch {

// Bad arguments print the reason and the usage text on `err` and return 2. With `terminal` set, long
// commands draw a progress bar on `err`. The block library must be installed.
int RunCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, bool terminal);

}  // namespace mivo::batch

// The plug-in libraries a batch command may load: none unless the command line allows them.
#pragma once

#include "blocks/plugin_policy.h"

#include <iosfwd>
#include <string>

namespace mivo::batch {

// For its lifetime: libraries load only when `allowed`, without questions, and relative names are
// found in the folder of `projectPath`.
class BatchPlugins {
public:
    BatchPlugins(const std::string& projectPath, bool allowed);

    // Whether every library the project names was loaded: kExitOk; otherwise a message on `err` and
    // kExitUsage for a library refused for want of --allow-plugins, kExitFile for one that failed to
    // load. A run without them would give wrong results.
    int LoadStatus(std::ostream& err) const;

private:
    PluginFolderScope folder_;
};

}  // namespace mivo::batch

// Setting the plug-in permission of a batch command and reporting the libraries it refused.
#include "batch/batch_plugins.h"

#include "batch/batch_commands.h"

#include <filesystem>
#include <ostream>

namespace mivo::batch {

// Sets the plug-in permission and search folder for a batch command, then reports libraries that
// were refused or failed. The path is made absolute first because a bare file name has no parent
// folder.
BatchPlugins::BatchPlugins(const std::string& projectPath, bool allowed)
    : folder_(std::filesystem::absolute(projectPath).parent_path().string()) {
    SetPluginPermission(allowed ? PluginPermission::Allow : PluginPermission::Refuse);
}

int BatchPlugins::LoadStatus(std::ostream& err) const {
    for (const std::string& path : RefusedPlugins())
        err << "mivo-batch: the project uses the plug-in library " << path
            << ", which runs its own code; allow it with --allow-plugins\n";
    for (const std::string& path : FailedPlugins())
        err << "mivo-batch: the plug-in library " << path << " could not be loaded\n";
    // Both kinds are listed before this, but a refusal decides the status when both occur.
    if (!RefusedPlugins().empty()) return kExitUsage;
    return FailedPlugins().empty() ? kExitOk : kExitFile;
}

}  // namespace mivo::batch

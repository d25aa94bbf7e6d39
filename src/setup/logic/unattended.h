// Where the installer starts (the folder and archive it proposes) and its run without windows.
#pragma once

#include "setup/logic/work.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace mivo::setup {

// The folder an installation is found in: the one holding the running installer's "bin/" when it has a
// manifest, else the one our own desktop entry names when it has one; nothing otherwise. Another
// program's association is never looked at.
std::optional<std::string> FindInstallation(const std::string& programFolder, const DesktopPlaces& places);

// The folder proposed for a first installation: ~/.local/opt/mivo.
std::string DefaultInstallDir();

// The archive to use: "mivo.cab" in the working folder when it is there, else the one the manifest
// recorded, else "mivo.cab" beside the running installer.
std::string DefaultArchive(const InstallTree& tree, const std::string& programFolder);

// `mivo-setup --unattended install|change|remove --dir DIR [--components 0,1,2] [--archive FILE]`
// (`args` without "--unattended"): install checks the given components (the typical set by default) and
// unpacks them again; change keeps what is present and makes the set the given one; remove removes
// everything. Messages go to `err`; 0 when the work was done, 1 when it stopped, 2 for a wrong command line.
int RunUnattended(const std::vector<std::string>& args, const std::string& programFolder, const DesktopPlaces& places,
                  std::ostream& out, std::ostream& err);

}  // namespace mivo::setup

// The work of one run of the installer, planned from the user's choice and what the folder holds.
#pragma once

#include "setup/logic/archive.h"
#include "setup/logic/components.h"
#include "setup/logic/manifest.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace mivo::setup {

struct Choice {
    std::string installDir;  // absolute, without a trailing "/"
    ComponentSet checked = kTypicalSet;
    bool reinstall = false;  // unpack checked components again even when they are fully present
    std::string archive;     // the distribution archive
    std::string menuGroup;   // the applications menu category of the desktop entry
};

// What the install folder holds: its manifest (nothing before the first installation) and whether a
// relative path exists in it.
struct InstallTree {
    std::optional<Manifest> manifest;
    std::function<bool(const std::string&)> exists;
};

struct PlannedFile {
    std::string path;
    int component = 0;
};

struct Plan {
    // Members that may not be unpacked, each with the reason; when there is any, nothing is done.
    std::vector<std::string> refused;
    std::vector<PlannedFile> unpack;  // in archive order
    std::vector<PlannedFile> remove;  // files of unchecked components that the manifest lists
    // With the programs the desktop entry and the MIME type are written; without them they and the
    // settings file are removed.
    bool registerDesktop = false;
    Manifest manifest;  // as it stands once the work is done (folders are added as made)
};

// Components whose every file (from the archive, or from the manifest when there is no archive) exists.
ComponentSet InstalledComponents(const std::vector<ArchiveMember>& members, const InstallTree& tree);

// Whether the work needs the archive: some checked component is to be unpacked (not fully present, or
// all of them again).
bool NeedsArchive(const Choice& choice, const ComponentSet& installed);

// The total size of the members of the checked components.
std::uint64_t CheckedSize(const std::vector<ArchiveMember>& members, const ComponentSet& checked);

// The work of `choice` on `tree` with the archive's `members` (empty when no archive is needed or known).
Plan PlanWork(const Choice& choice, const std::vector<ArchiveMember>& members, const InstallTree& tree);

}  // namespace mivo::setup

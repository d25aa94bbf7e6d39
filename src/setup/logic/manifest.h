// The manifest of an installation: every file the installer put in the folder and the folders it made.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace mivo::setup {

// The manifest's name inside the install folder.
inline constexpr std::string_view kManifestName = "mivo-manifest.txt";

struct Manifest {
    std::string archive;               // the archive the files came from
    std::map<std::string, int> files;  // relative path -> component
    std::set<std::string> folders;     // relative paths of folders the installer created; "." is the folder itself
    bool operator==(const Manifest&) const = default;
};

// Line by line: "Mivo manifest 1", then "archive\t<path>", "folder\t<path>", "file\t<component>\t<path>".
std::string FormatManifest(const Manifest& manifest);

// Nothing when the first line is not the manifest's or a line does not read as one of the above.
std::optional<Manifest> ParseManifest(std::string_view text);

}  // namespace mivo::setup

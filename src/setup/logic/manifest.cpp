// Reading and writing the manifest's lines.
#include "setup/logic/manifest.h"

#include "setup/logic/components.h"

namespace mivo::setup {
namespace {

// Turns a Manifest into text and back, one record per line with tabs between the fields. The
// header line must come first; after it the reader takes records in any order. Reading is all or
// nothing: one line that does not fit rejects the whole text.
constexpr std::string_view kHeader = "Mivo manifest 1";

}  // namespace

std::string FormatManifest(const Manifest& manifest) {
    std::string text(kHeader);
    text += '\n';
    // An empty archive is left out because ParseManifest refuses a record with nothing after its
    // tab.
    if (!manifest.archive.empty()) text += "archive\t" + manifest.archive + '\n';
    for (const std::string& folder : manifest.folders) text += "folder\t" + folder + '\n';
    for (const auto& [path, component] : manifest.files) {
        text += "file\t" + std::to_string(component) + '\t' + path + '\n';
    }
    return text;
}

std::optional<Manifest> ParseManifest(std::string_view text) {
    Manifest manifest;
    bool first = true;
    while (!text.empty()) {
        const std::size_t eol = text.find('\n');
        const std::string_view line = text.substr(0, eol);
        // A last line without a line break is still read; a blank line has no tab and is refused
        // below.
        text = eol == std::string_view::npos ? std::string_view() : text.substr(eol + 1);
        if (first) {
            if (line != kHeader) return std::nullopt;
            first = false;
            continue;
        }
        const std::size_t tab = line.find('\t');
        if (tab == std::string_view::npos || tab + 1 == line.size()) return std::nullopt;
        const std::string_view kind = line.substr(0, tab);
        const std::string_view rest = line.substr(tab + 1);
        if (kind == "archive") {
            manifest.archive = rest;
        } else if (kind == "folder") {
            manifest.folders.emplace(rest);
        } else if (kind == "file" && rest.size() > 2 && rest[1] == '\t' && rest[0] >= '0' &&
                   rest[0] < '0' + kComponentCount) {
            // The component is a single digit: "0\tbin/mivo" gives component 0 and path
            // "bin/mivo". For a path listed twice the first record stays.
            manifest.files.emplace(rest.substr(2), rest[0] - '0');
        } else {
            return std::nullopt;
        }
    }
    // An empty text never reached the header check.
    if (first) return std::nullopt;
    return manifest;
}

}  // namespace mivo::setup

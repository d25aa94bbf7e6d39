// The start-up defaults and the installer's command line without windows.
#include "setup/logic/unattended.h"

#include "platform/file_io.h"
#include "setup/logic/desktop_files.h"

#include <cstdlib>
#include <filesystem>
#include <ostream>

namespace mivo::setup {
namespace fs = std::filesystem;
namespace {

// Finds the folder and archive to start from and runs the installer from command-line arguments. A
// folder counts as an installation only when it holds a manifest file, whichever way it was found.
// RunUnattended checks the arguments, reads the install tree, lists the archive if some component
// needs it, then passes the plan to CarryOut. The "desktop" mode leaves this path early and only
// writes the two desktop files.
bool HasManifest(const fs::path& folder) {
    std::error_code ec;
    return fs::is_regular_file(folder / kManifestName, ec);
}

std::string WithoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// "0,1,2" as a component set; nothing for anything else.
std::optional<ComponentSet> ParseComponents(const std::string& text) {
    ComponentSet set = kNoneSet;
    std::size_t start = 0;
    // The "<=" gives an empty text or a trailing comma one more, empty item, which the length
    // check refuses. For "0,2" the items start at 0 and 2, and start then becomes 4 and ends the
    // loop. A repeated number does no harm.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(',', start), text.size());
        if (end - start != 1 || text[start] < '0' || text[start] >= '0' + kComponentCount) return std::nullopt;
        set[text[start] - '0'] = true;
        start = end + 1;
    }
    return set;
}

constexpr const char* kUsage =
    "usage: mivo-setup --unattended install|change|remove --dir DIR [--components 0,1,2] [--archive FILE]\n"
    "       mivo-setup --unattended desktop --dir DIR --out FOLDER\n";

// A package's desktop files: the entry and MIME type of the tree in DIR, written under FOLDER (the
// package's share folder), where the system's own triggers find them.
int WritePackageDesktopFiles(const std::vector<std::string>& args, std::ostream& err) {
    // The options must come in exactly this order, and DIR must be absolute. DIR is only written
    // into the entry's text, so the folder need not exist here.
    if (args.size() != 5 || args[1] != "--dir" || args[3] != "--out" || args[2].empty() || args[2][0] != '/') {
        err << kUsage;
        return 2;
    }
    if (WriteDesktopFiles(WithoutTrailingSlash(args[2]), std::string(kMenuGroups[0]), args[4])) return 0;
    err << "mivo-setup: cannot write the desktop files into " << args[4] << '\n';
    return 1;
}

}  // namespace

std::optional<std::string> FindInstallation(const std::string& programFolder, const DesktopPlaces& places) {
    const fs::path own = fs::path(programFolder).parent_path();
    // When the installer runs from /opt/mivo/bin, the folder tried is /opt/mivo.
    if (fs::path(programFolder).filename() == "bin" && HasManifest(own)) return own.string();
    const auto entry = ReadWholeFile((fs::path(places.dataHome) / "applications" / kDesktopFileName).string(), 1 << 16);
    if (!entry) return std::nullopt;
    const auto dir = InstallDirOfEntry(std::string(entry->begin(), entry->end()));
    // An entry can outlive its installation, so the folder it names must still hold a manifest.
    if (dir && HasManifest(*dir)) return dir;
    return std::nullopt;
}

std::string DefaultInstallDir() {
    const char* home = std::getenv("HOME");
    // HOME is used only when it is an absolute path; otherwise the result is "/.local/opt/mivo".
    return std::string(home && home[0] == '/' ? home : "") + "/.local/opt/mivo";
}

std::string DefaultArchive(const InstallTree& tree, const std::string& programFolder) {
    std::error_code ec;
    const fs::path here = fs::current_path(ec) / "mivo.cab";
    if (!ec && fs::is_regular_file(here, ec)) return here.string();
    // The recorded path is returned without a look at the disk; a missing archive is reported when
    // it is needed.
    if (tree.manifest && !tree.manifest->archive.empty()) return tree.manifest->archive;
    return (fs::path(programFolder) / "mivo.cab").string();
}

int RunUnattended(const std::vector<std::string>& args, const std::string& programFolder, const DesktopPlaces& places,
                  std::ostream& out, std::ostream& err) {
    if (!args.empty() && args[0] == "desktop") return WritePackageDesktopFiles(args, err);
    if (args.empty() || (args[0] != "install" && args[0] != "change" && args[0] != "remove")) {
        err << kUsage;
        return 2;
    }
    const std::string& mode = args[0];
    std::optional<std::string> dir, archive;
    std::optional<ComponentSet> components;
    // Options come in pairs of name and value, so a name left without a value is a usage error. A
    // repeated option takes its last value.
    for (std::size_t i = 1; i < args.size(); i += 2) {
        if (i + 1 >= args.size()) {
            err << kUsage;
            return 2;
        }
        if (args[i] == "--dir") {
            dir = args[i + 1];
        } else if (args[i] == "--archive") {
            archive = args[i + 1];
        } else if (args[i] == "--components" && mode != "remove") {
            components = ParseComponents(args[i + 1]);
            if (!components) {
                err << kUsage;
                return 2;
            }
        } else {
            err << kUsage;
            return 2;
        }
    }
    if (!dir || dir->empty()) {
        err << kUsage;
        return 2;
    }
    std::error_code ec;
    Choice choice;
    // UpdateDesktop compares this text with the folder in the entry, so one folder needs one
    // spelling: "/opt/x/../mivo/" becomes "/opt/mivo".
    choice.installDir = WithoutTrailingSlash(fs::absolute(*dir, ec).lexically_normal().string());
    const InstallTree tree = ReadInstallTree(choice.installDir);
    choice.archive = archive ? fs::absolute(*archive, ec).string() : DefaultArchive(tree, programFolder);
    std::vector<ArchiveMember> members;
    if (mode == "remove") {
        choice.checked = kNoneSet;
    } else {
        choice.reinstall = mode == "install";
        // A change without "--components" checks just what the manifest shows as complete. Nothing
        // then needs unpacking, and the files of incomplete components are removed.
        choice.checked = components ? *components : mode == "install" ? kTypicalSet : InstalledComponents({}, tree);
        // The members are not known yet, so presence is judged by the manifest. When nothing needs
        // unpacking the archive may be absent, and PlanWork gets an empty list.
        if (NeedsArchive(choice, InstalledComponents({}, tree))) {
            const auto listed = ListArchive(choice.archive);
            if (!listed) {
                err << "mivo-setup: Архив не найден: " << choice.archive << '\n';
                return 1;
            }
            members = *listed;
        }
    }
    const Plan plan = PlanWork(choice, members, tree);
    // The progress callback always agrees to go on, so a run without windows is never cancelled by
    // it.
    const WorkReport report = CarryOut(choice, plan, places, [](const WorkStep&) { return true; });
    for (const std::string& message : report.messages) err << "mivo-setup: " << message << '\n';
    if (report.completed) out << "mivo-setup: " << mode << " " << choice.installDir << '\n';
    return report.completed ? 0 : 1;
}

}  // namespace mivo::setup

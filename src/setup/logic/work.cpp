// The installer's work on the disk, step by step, with the messages the user is shown.
#include "setup/logic/work.h"

#include "platform/config_location.h"
#include "platform/file_io.h"
#include "platform/output_file.h"
#include "platform/process.h"
#include "setup/logic/desktop_files.h"

#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace mivo::setup {
namespace fs = std::filesystem;
namespace {

// Carries out a plan on the disk and keeps the manifest in step with what happened. CarryOut
// unpacks first, then deletes, then clears empty folders, rewrites the manifest and last updates
// the desktop files. A working copy of the manifest passes through these steps, and each corrects
// it where the disk ends up different from the plan. The progress callback is asked before each
// file and each closing step; once it answers false, no further files are changed, but the
// manifest is still written.
constexpr std::size_t kManifestLimit = 16 << 20;

std::string ReadText(const fs::path& path, std::size_t limit) {
    const auto bytes = ReadWholeFile(path.string(), limit);
    // A file that cannot be read becomes an empty text, which ParseManifest and InstallDirOfEntry
    // both turn into nothing.
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

// Whether `path`, with every link among its existing folders followed, stays inside `root`.
bool StaysInside(const fs::path& root, const fs::path& path) {
    std::error_code ec;
    const fs::path base = fs::weakly_canonical(root, ec);
    if (ec) return false;
    // Only the parent is resolved. The last name may itself be a link, and deleting or renaming
    // onto it affects the link, not its target.
    const fs::path real = fs::weakly_canonical(path.parent_path(), ec);
    if (ec) return false;
    // Compares whole path elements, so "/opt/mivo2" is not taken to be inside "/opt/mivo" as a
    // plain text prefix would be.
    const auto [end, unused] = std::mismatch(base.begin(), base.end(), real.begin(), real.end());
    return end == base.end();
}

// Makes the folders of `relative` that do not exist yet, noting each one in the manifest.
bool MakeFolders(const fs::path& root, const fs::path& relative, Manifest& manifest) {
    fs::path folder;
    // For "share/mivo/help/a" this visits "share", "share/mivo" and "share/mivo/help".
    for (const fs::path& part : relative.parent_path()) {
        folder /= part;
        std::error_code ec;
        // A folder that already exists is not noted, so RemoveEmptyFolders will leave it even when
        // it is empty.
        if (fs::is_directory(root / folder, ec)) continue;
        if (!fs::create_directory(root / folder, ec)) return false;
        manifest.folders.insert(folder.generic_string());
    }
    return true;
}

std::string OutsideFolder(const std::string& file, const std::string& installDir) {
    return "Файл " + file + " не тронут: его путь ведёт за пределы " + installDir;
}

std::string CannotDelete(const std::string& file) {
    return "Не могу удалить \"" + file + "\". Попробуйте удалить его самостоятельно.";
}

// Folders the installer made that hold nothing now, deepest first; "." (the install folder) last.
void RemoveEmptyFolders(const fs::path& root, Manifest& manifest) {
    // A copy, because the loop below erases from the set.
    std::vector<std::string> folders(manifest.folders.begin(), manifest.folders.end());
    std::sort(folders.begin(), folders.end(), [](const std::string& a, const std::string& b) {
        if ((a == ".") != (b == ".")) return b == ".";
        // A folder's path is longer than its parent's, so "share/mivo/help" is removed before
        // "share/mivo", which can then be empty in its turn.
        return a.size() > b.size();
    });
    for (const std::string& folder : folders) {
        std::error_code ec;
        // The install folder skips the StaysInside check below, since its own parent lies outside
        // it. A folder that still holds something is kept and stays listed for a later run.
        const fs::path path = folder == "." ? root : root / folder;
        if (!fs::exists(path, ec)) {
            manifest.folders.erase(folder);
        } else if ((folder == "." || StaysInside(root, path)) && fs::is_directory(path, ec) && fs::is_empty(path, ec) &&
                   fs::remove(path, ec)) {
            manifest.folders.erase(folder);
        }
    }
}

}  // namespace

bool WriteDesktopFiles(const std::string& installDir, const std::string& menuGroup, const std::string& dataFolder) {
    const fs::path entry = fs::path(dataFolder) / "applications" / kDesktopFileName;
    const fs::path mimeFile = fs::path(dataFolder) / "mime" / "packages" / kMimeFileName;
    const auto text = DesktopEntryText(installDir, menuGroup);
    std::error_code ec;
    fs::create_directories(entry.parent_path(), ec);
    fs::create_directories(mimeFile.parent_path(), ec);
    // The text is tested first, so a folder the entry cannot express leaves both files unwritten.
    return text && WriteOutputFile(entry.string(), *text) && WriteOutputFile(mimeFile.string(), MimeXmlText());
}

namespace {

void RunIfPresent(const std::string& program, const std::string& folder) {
    // These tools may be absent from the system; that is not an error, and their result is not
    // used.
    if (!FindOnPath(program).empty()) RunProgram({program, folder}, "/");
}

// The desktop entry and MIME type of ours: written, or removed when the entry names this folder.
bool UpdateDesktop(const Choice& choice, const Plan& plan, const DesktopPlaces& places) {
    const fs::path applications = fs::path(places.dataHome) / "applications";
    const fs::path mime = fs::path(places.dataHome) / "mime";
    const fs::path entry = applications / kDesktopFileName;
    const fs::path mimeFile = mime / "packages" / kMimeFileName;
    std::error_code ec;
    bool ok = true;
    if (plan.registerDesktop) {
        // Rewritten on each run that keeps the programs, even when no file was unpacked.
        ok = WriteDesktopFiles(choice.installDir, choice.menuGroup, places.dataHome);
    } else {
        // The settings go with the programs; another installation's entry is not ours to take away.
        const bool programsRemoved = std::any_of(plan.remove.begin(), plan.remove.end(), [](const PlannedFile& file) {
            return file.component == kProgramsComponent;
        });
        // Comes before the check of the entry, so the settings go even when the entry names
        // another folder.
        if (programsRemoved) fs::remove(places.settingsFile, ec);
        // A missing or foreign entry reads as nothing, which also differs from the folder, so
        // neither file is deleted.
        if (InstallDirOfEntry(ReadText(entry, 1 << 16)) != choice.installDir) return true;
        fs::remove(entry, ec);
        fs::remove(mimeFile, ec);
    }
    RunIfPresent("update-desktop-database", applications.string());
    RunIfPresent("update-mime-database", mime.string());
    return ok;
}

// Programs and plug-ins are executable; the archive keeps no modes.
fs::perms ModeOf(const std::string& path) {
    const bool executable = path.starts_with("bin/") || path.ends_with(".so");
    return executable ? fs::perms(0755) : fs::perms(0644);
}

// Unpacks the archive beside the files and moves the planned ones into place; false when the work must
// stop (the archive is missing or unreadable, or the user cancelled).
bool Unpack(const Choice& choice, const Plan& plan, Manifest& manifest, const WorkProgress& progress,
            WorkReport& report) {
    const fs::path root(choice.installDir);
    std::error_code ec;
    if (!fs::is_regular_file(choice.archive, ec)) {
        report.messages.push_back("Архив не найден: " + choice.archive);
        return false;
    }
    // Staging lies inside the install folder so that the renames below normally stay on one file
    // system, where a rename needs no copying. mkdtemp replaces the X characters in place, so the
    // string then holds the real name.
    std::string staging = (root / ".mivo-unpack-XXXXXX").string();
    if (!mkdtemp(staging.data()) || !UnpackArchive(choice.archive, staging)) {
        report.messages.push_back("Ошибка при запуске утилиты gcab!");
        fs::remove_all(staging, ec);
        return false;
    }
    bool going = true;
    for (const PlannedFile& file : plan.unpack) {
        // Asked before the file is touched. After a cancel the files not reached stay in the
        // manifest, and any that are absent from the disk make InstalledComponents report their
        // component as incomplete.
        if (!(going = progress({file.path}))) break;
        const fs::path from = fs::path(staging) / file.path;
        const fs::path to = root / file.path;
        // Checked before any folder is made: a link among them must not lead the new folders outside.
        if (!StaysInside(root, to)) {
            report.messages.push_back(OutsideFolder(file.path, choice.installDir));
            manifest.files.erase(file.path);
        } else if (!fs::is_regular_file(fs::symlink_status(from, ec)) || !MakeFolders(root, file.path, manifest)) {
            report.messages.push_back("Ошибка в установке! " + file.path);
            manifest.files.erase(file.path);
        } else {
            // Replaces a file already at the target, which is how a reinstall renews it.
            fs::rename(from, to, ec);
            if (!ec) fs::permissions(to, ModeOf(file.path), ec);
            if (ec) {
                report.messages.push_back("Ошибка в установке! " + file.path);
                manifest.files.erase(file.path);
            }
        }
    }
    // Reached after a cancel too, and clears away members that were unpacked but not planned.
    fs::remove_all(staging, ec);
    return going;
}

}  // namespace

DesktopPlaces UserDesktopPlaces() {
    DesktopPlaces places;
    // A relative XDG_DATA_HOME is passed over and HOME is tried next.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
        places.dataHome = xdg;
    } else if (const char* home = std::getenv("HOME"); home && home[0] != '\0') {
        places.dataHome = std::string(home) + "/.local/share";
    } else {
        places.dataHome = "./.local/share";
    }
    places.settingsFile = ConfigFilePath("Mivo.ini");
    return places;
}

InstallTree ReadInstallTree(const std::string& installDir) {
    InstallTree tree;
    const fs::path root(installDir);
    std::error_code ec;
    if (fs::exists(root / kManifestName, ec))
        tree.manifest = ParseManifest(ReadText(root / kManifestName, kManifestLimit));
    // The root is captured by value because the function outlives this call.
    tree.exists = [root](const std::string& path) {
        std::error_code error;
        return fs::is_regular_file(root / path, error);
    };
    return tree;
}

// The extra two are the steps CarryOut announces after the files: empty folders and desktop
// registration. Three files to unpack and one to remove give 6.
int WorkStepCount(const Plan& plan) { return static_cast<int>(plan.unpack.size() + plan.remove.size()) + 2; }

WorkReport CarryOut(const Choice& choice, const Plan& plan, const DesktopPlaces& places, const WorkProgress& progress) {
    WorkReport report;
    if (!plan.refused.empty()) {
        report.messages.push_back("Архив \"" + choice.archive +
                                  "\" содержит недопустимые файлы; ничего не установлено:");
        report.messages.insert(report.messages.end(), plan.refused.begin(), plan.refused.end());
        return report;
    }
    const fs::path root(choice.installDir);
    Manifest manifest = plan.manifest;
    std::error_code ec;
    if (!fs::is_directory(root, ec)) {
        // With no folder and nothing to unpack there is nothing to work on, so no empty folder is
        // created.
        if (plan.unpack.empty()) return report;
        fs::create_directories(root, ec);
        if (!fs::is_directory(root, ec)) {
            report.messages.push_back("Невозможно создать директорию " + choice.installDir + " !");
            return report;
        }
        // Only a folder made by this run is noted, so a folder the user had before is not deleted
        // on removal. Parents created along the way are not noted and stay.
        manifest.folders.insert(".");
    }
    // With nothing to unpack the archive is not touched, so a removal works without it.
    bool going = plan.unpack.empty() || Unpack(choice, plan, manifest, progress, report);
    for (const PlannedFile& file : plan.remove) {
        // The short circuit keeps progress from being asked again after a cancel; the loop still
        // runs on to list the remaining files.
        going = going && progress({file.path});
        const fs::path path = root / file.path;
        // What is not deleted stays listed, so that a later run can delete it.
        if (!going) {
            // PlanWork already took this file out of the manifest, so it has to be put back.
            manifest.files.emplace(file.path, file.component);
        } else if (!StaysInside(root, path)) {
            report.messages.push_back(OutsideFolder(file.path, choice.installDir));
        } else if (fs::exists(fs::symlink_status(path, ec)) && !fs::remove(path, ec)) {
            report.messages.push_back(CannotDelete(file.path));
            manifest.files.emplace(file.path, file.component);
        }
    }
    going = going && progress({"Удаление пустых директорий..."});
    // The manifest goes first, so that the install folder can empty; it comes back while anything it
    // lists remains, folders included.
    const fs::path manifestFile = root / kManifestName;
    fs::remove(manifestFile, ec);
    if (going) RemoveEmptyFolders(root, manifest);
    // Also runs after a cancel, so a stopped run leaves a record for the next one. After a full
    // removal both lists are empty and no manifest returns.
    if ((!manifest.files.empty() || !manifest.folders.empty()) &&
        !WriteOutputFile(manifestFile.string(), FormatManifest(manifest))) {
        report.messages.push_back("Не могу записать " + manifestFile.string());
    }
    if (!going || !progress({"Создание/удаление ярлыков и регистрация типа файлов..."})) return report;
    // A failed registration only adds a message; the files are in place, so the work still counts
    // as completed.
    if (!UpdateDesktop(choice, plan, places)) report.messages.push_back("Ошибка в регистрации типа файлов");
    report.completed = true;
    return report;
}

}  // namespace mivo::setup

// The session's plug-in permission, its kept answers and the folder relative names are found in.
#include "blocks/plugin_policy.h"

#include "model/user_interface.h"
#include "platform/program_location.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <system_error>

namespace mivo {
namespace {

// One process-wide record ties the load decision to what follows it: MayLoadPlugin reads
// permission and answers and adds to refused, while NotePluginFailure adds to failed. Paths are
// matched as plain strings, so callers should pass what ResolvePluginPath returned; another
// spelling of the same file would count as a new path.
struct PluginSession {
    PluginPermission permission = PluginPermission::Ask;
    std::map<std::string, bool> answers;
    std::vector<std::string> refused;
    std::vector<std::string> failed;
    std::string folder;
};

PluginSession& Session() {
    static PluginSession session;
    return session;
}

void AddOnce(std::vector<std::string>& paths, const std::string& path) {
    if (std::find(paths.begin(), paths.end(), path) == paths.end()) paths.push_back(path);
}

}  // namespace

// The folder is left alone, so a change of permission inside a PluginFolderScope does not alter
// how names resolve.
void SetPluginPermission(PluginPermission permission) {
    PluginSession& s = Session();
    s.permission = permission;
    s.answers.clear();
    s.refused.clear();
    s.failed.clear();
}

PluginPermission CurrentPluginPermission() { return Session().permission; }

void SetPluginFolder(std::string folder) { Session().folder = std::move(folder); }

const std::string& PluginFolder() { return Session().folder; }

// previous_ takes its copy before the body overwrites the session's folder; nested scopes
// therefore unwind correctly in reverse order.
PluginFolderScope::PluginFolderScope(std::string folder) : previous_(PluginFolder()) {
    SetPluginFolder(std::move(folder));
}

PluginFolderScope::~PluginFolderScope() { SetPluginFolder(std::move(previous_)); }

std::string ResolvePluginPath(std::string_view name) {
    namespace fs = std::filesystem;
    fs::path path{std::string(name)};
    if (path.is_relative()) {
        std::error_code ec;
        const fs::path base = PluginFolder().empty() ? fs::current_path(ec) : fs::path(PluginFolder());
        const fs::path relative = path;
        path = base / relative;
        // A plug-in folder that is itself relative leaves the joined path relative, so it is
        // anchored to the working directory here.
        if (path.is_relative()) path = fs::absolute(path, ec);
        // A sample project names a library shipped with the program, which its folder does not hold.
        if (const std::string shipped = ShippedPluginFolder(); !shipped.empty() && !fs::exists(path, ec)) {
            const fs::path candidate = fs::path(shipped) / relative;
            // Without a shipped file the path stays in the project's folder.
            if (fs::is_regular_file(candidate, ec)) path = candidate;
        }
    }
    // Folding "." and ".." makes "/work/x/../a.so" and "/work/a.so" one key in answers; this works
    // on the text alone, so symbolic links are not followed.
    return path.lexically_normal().string();
}

bool MayLoadPlugin(const std::string& path) {
    PluginSession& s = Session();
    bool allowed = false;
    switch (s.permission) {
    case PluginPermission::Allow: allowed = true; break;
    case PluginPermission::Refuse: allowed = false; break;
    case PluginPermission::Ask: {
        const auto kept = s.answers.find(path);
        if (kept != s.answers.end()) {
            allowed = kept->second;
            break;
        }
        allowed = CurrentUserInterface().AskYesNo("Схема использует DLL-файл \"" + path +
                                                  "\". Загрузить его? Код библиотеки будет выполнен программой.");
        s.answers[path] = allowed;
        break;
    }
    }
    if (!allowed) AddOnce(s.refused, path);
    return allowed;
}

// Replaces an earlier "no" for the path, but answers count in Ask mode alone, and the path stays
// in refused if it was there.
void ApprovePlugin(const std::string& path) { Session().answers[path] = true; }

const std::vector<std::string>& RefusedPlugins() { return Session().refused; }

void NotePluginFailure(const std::string& path) { AddOnce(Session().failed, path); }

const std::vector<std::string>& FailedPlugins() { return Session().failed; }

}  // namespace mivo

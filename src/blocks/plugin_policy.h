// Which plug-in libraries this session may load, and where the names that blocks hold are found.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace mivo {

// Loading a library runs its code, and opening a project or pasting a region loads every library it
// names. The workbench asks the user once per path; mivo-batch allows or refuses all.
enum class PluginPermission {
    Ask,     // ask through the user interface the first time a path comes up; the answer is kept
    Allow,   // load every library
    Refuse,  // load none
};

// Sets the permission and forgets every answer and refusal of the session so far.
void SetPluginPermission(PluginPermission permission);
PluginPermission CurrentPluginPermission();

// The folder relative library names are resolved against: the folder of the project being read, pasted
// into or run. Empty: the current working directory.
void SetPluginFolder(std::string folder);
const std::string& PluginFolder();

// Sets the folder for its lifetime and restores the previous one.
class PluginFolderScope {
public:
    explicit PluginFolderScope(std::string folder);
    ~PluginFolderScope();
    PluginFolderScope(const PluginFolderScope&) = delete;
    PluginFolderScope& operator=(const PluginFolderScope&) = delete;

private:
    std::string previous_;
};

// The absolute path a library name stands for: an absolute name as given, a relative one under the
// plug-in folder, or, when that folder lacks it, among the libraries shipped with the program
// (ShippedPluginFolder). Never a bare name for the loader to search.
std::string ResolvePluginPath(std::string_view name);

// Whether the library at `path` (as ResolvePluginPath gives it) may be loaded; in Ask mode the first
// call for a path asks, later ones repeat the answer. A refused path is remembered.
bool MayLoadPlugin(const std::string& path);
// The user chose the library himself (the setup dialog's "Обзор"): counts as a "Да".
void ApprovePlugin(const std::string& path);
// The paths refused since the permission was last set, each once, in the order they came up.
const std::vector<std::string>& RefusedPlugins();
// A library that was allowed but could not be loaded or lacked a required entry point.
void NotePluginFailure(const std::string& path);
// The paths that failed since the permission was last set, each once.
const std::vector<std::string>& FailedPlugins();

}  // namespace mivo

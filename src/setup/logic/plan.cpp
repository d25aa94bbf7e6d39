// Planning is pure: everything it knows of the disk comes through InstallTree.
#include "setup/logic/plan.h"

namespace mivo::setup {

// Works out which files a run unpacks and deletes, without touching the disk itself. The presence
// test here decides which components are complete; NeedsArchive uses that answer to tell whether
// an archive must be opened, and PlanWork uses it to skip what is already there. PlanWork also
// edits a copy of the old manifest into the one that should hold after the work.
ComponentSet InstalledComponents(const std::vector<ArchiveMember>& members, const InstallTree& tree) {
    // Both sets are needed: a component with no known file keeps all[i] true, and only any[i]
    // stops it from counting as installed.
    ComponentSet any = kNoneSet;
    ComponentSet all = kFullSet;
    const auto note = [&](const std::string& path, int component) {
        any[component] = true;
        if (!tree.exists(path)) all[component] = false;
    };
    if (!members.empty()) {
        for (const ArchiveMember& member : members) {
            if (const auto component = ComponentOf(member.path)) note(member.path, *component);
        }
    } else if (tree.manifest) {
        for (const auto& [path, component] : tree.manifest->files) note(path, component);
    }
    ComponentSet installed;
    for (int i = 0; i < kComponentCount; ++i) installed[i] = any[i] && all[i];
    return installed;
}

bool NeedsArchive(const Choice& choice, const ComponentSet& installed) {
    for (int i = 0; i < kComponentCount; ++i) {
        if (choice.checked[i] && (choice.reinstall || !installed[i])) return true;
    }
    return false;
}

std::uint64_t CheckedSize(const std::vector<ArchiveMember>& members, const ComponentSet& checked) {
    std::uint64_t total = 0;
    for (const ArchiveMember& member : members) {
        if (const auto component = ComponentOf(member.path); component && checked[*component]) total += member.size;
    }
    return total;
}

Plan PlanWork(const Choice& choice, const std::vector<ArchiveMember>& members, const InstallTree& tree) {
    Plan plan;
    for (const ArchiveMember& member : members) {
        if (const auto problem = MemberProblem(member.path)) {
            plan.refused.push_back(member.path + ": " + *problem);
        } else if (!ComponentOf(member.path)) {
            plan.refused.push_back(member.path + ": файл не относится ни к одному компоненту");
        }
    }
    // One refused member stops the planning, so the plan carries no files to unpack or delete.
    if (!plan.refused.empty()) return plan;

    if (tree.manifest) plan.manifest = *tree.manifest;
    const ComponentSet installed = InstalledComponents(members, tree);
    for (const ArchiveMember& member : members) {
        // Has a value here: a member without a component was refused above.
        const int component = *ComponentOf(member.path);
        if (choice.checked[component] && (choice.reinstall || !installed[component])) {
            plan.unpack.push_back({member.path, component});
            plan.manifest.files[member.path] = component;
        }
    }
    // Only what the manifest lists is deleted: a file the user put there himself stays.
    for (auto file = plan.manifest.files.begin(); file != plan.manifest.files.end();) {
        // Files just planned for unpacking belong to checked components, so no path is both
        // unpacked and removed.
        if (!choice.checked[file->second]) {
            plan.remove.push_back({file->first, file->second});
            // erase returns the next element; the old iterator is no longer valid.
            file = plan.manifest.files.erase(file);
        } else {
            ++file;
        }
    }
    if (!plan.unpack.empty() || !plan.manifest.files.empty()) plan.manifest.archive = choice.archive;
    plan.registerDesktop = choice.checked[kProgramsComponent];
    return plan;
}

}  // namespace mivo::setup

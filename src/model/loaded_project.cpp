// Reading a project with the resolver of its macro bodies, and installing that resolver for a while.
#include "model/loaded_project.h"

#include "model/project_file.h"
#include "model/schema.h"
#include "model/view_point.h"

#include <algorithm>
#include <filesystem>

namespace mivo {

LoadedProject::LoadedProject(const std::string& path)
    : resolver_(std::filesystem::path(path).parent_path().string()), schema_(NewSchema()) {
    // Registered under the same normalised form that the resolver's PathOf builds, so a macro
    // naming the project's own file gets this schema, not a second read.
    resolver_.AddOpen(std::filesystem::path(path).lexically_normal().string(), *schema_);
}

LoadedProject::~LoadedProject() = default;

std::unique_ptr<LoadedProject> LoadedProject::Read(const std::string& path) {
    std::unique_ptr<LoadedProject> project(new LoadedProject(path));
    // Installed for the read alone: the previous resolver returns when this function ends, so a
    // later compile must install the project's resolver again.
    ScopedSchemaResolver use(project->resolver_);
    if (ReadProject(*project->schema_, path) != ProjectRead::Ok) return nullptr;
    return project;
}

// Each index must lie within `viewPoints`, as no range check is made here.
std::optional<int> LoadedProject::FirstUnplaced(const std::vector<int>& points) const {
    for (const int index : points)
        if (!IsPlaced(schema_->viewPoints[static_cast<std::size_t>(index)])) return index;
    return std::nullopt;
}

// With points {0, 2}, A and C are shown and every other view point is hidden.
void LoadedProject::ShowOnly(const std::vector<int>& points) {
    if (points.empty()) return;
    for (int i = 0; i < kViewPointCount; ++i)
        schema_->viewPoints[static_cast<std::size_t>(i)].shown = std::ranges::find(points, i) != points.end();
}

std::string LoadedProject::WhereIs(const ModelFault& fault) const {
    // The project's own schema came through AddOpen, so FileOf gives an empty name and no suffix
    // is added.
    const std::string file = resolver_.FileOf(fault.schema);
    return file.empty() ? std::string() : " (in the macro body " + file + ")";
}

// Nested scopes must end in reverse order, since each restores the resolver it replaced.
ScopedSchemaResolver::ScopedSchemaResolver(SchemaResolver& resolver) : previous_(SetSchemaResolver(&resolver)) {}

ScopedSchemaResolver::~ScopedSchemaResolver() { SetSchemaResolver(previous_); }

}  // namespace mivo

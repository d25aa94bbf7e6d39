// Reading a batch command's project and installing the resolver of its macro bodies.
#include "batch/batch_project.h"

#include "model/project_file.h"
#include "model/schema.h"

#include <filesystem>

namespace mivo::batch {

BatchProject::BatchProject(const std::string& path)
    : resolver_(std::filesystem::path(path).parent_path().string()), schema_(NewSchema()) {
    resolver_.AddOpen(std::filesystem::path(path).lexically_normal().string(), *schema_);
    previous_ = SetSchemaResolver(&resolver_);
}

BatchProject::~BatchProject() { SetSchemaResolver(previous_); }

std::unique_ptr<BatchProject> BatchProject::Read(const std::string& path) {
    std::unique_ptr<BatchProject> project(new BatchProject(path));
    if (ReadProject(*project->schema_, path) != ProjectRead::Ok) return nullptr;
    return project;
}

std::string BatchProject::WhereIs(const ModelFault& fault) const {
    const std::string file = resolver_.FileOf(fault.schema);
    return file.empty() ? std::string() : " (in the macro body " + file + ")";
}

}  // namespace mivo::batch

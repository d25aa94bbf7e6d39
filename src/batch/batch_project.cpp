// Reading a batch command's project and installing the resolver of its macro bodies.
#include "batch/batch_project.h"

#include "model/part.h"
#include "model/schema.h"
#include "model/view_point.h"

#include <ostream>

namespace mivo::batch {

// Holds a loaded project together with the use of its macro resolver. project_ is declared before
// use_, so the resolver exists when use_ is built and use_ is destroyed first.
BatchProject::BatchProject(std::unique_ptr<LoadedProject> project)
    : project_(std::move(project)), use_(project_->resolver()) {}

// Uses new because make_unique cannot reach the private constructor.
std::unique_ptr<BatchProject> BatchProject::Read(const std::string& path) {
    auto project = LoadedProject::Read(path);
    if (!project) return nullptr;
    return std::unique_ptr<BatchProject>(new BatchProject(std::move(project)));
}

bool BatchProject::PointsMarked(const std::vector<int>& points, std::ostream& err) const {
    if (const auto index = project_->FirstUnplaced(points)) {
        err << "mivo-batch: view point " << ViewPointLetter(*index) << " is not marked on the schema\n";
        return false;
    }
    return true;
}

ParamBlock* BatchProject::ParameterBlock(int col, int row, int index, std::ostream& err) {
    auto* block = dynamic_cast<ParamBlock*>(schema().At(col, row));
    // An empty cell and a part of another type both give a null cast, so they share the message
    // with an index past the last parameter.
    if (!block || block->EditorKind() != EditorKind::kParameters || index >= block->paramCount) {
        err << "mivo-batch: column " << col << ", row " << row << " holds no block with parameter " << index << '\n';
        return nullptr;
    }
    return block;
}

}  // namespace mivo::batch

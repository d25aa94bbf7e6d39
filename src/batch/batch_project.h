// A project read for one mivo-batch command, with the resolver that finds its macro bodies beside it.
#pragma once

#include "model/loaded_project.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace mivo {
class ParamBlock;
}

namespace mivo::batch {

// While it lives, macro bodies are looked up as the project's resolver says.
class BatchProject {
public:
    // Reads `path`; nullptr when it cannot be read (the reader has shown why).
    static std::unique_ptr<BatchProject> Read(const std::string& path);

    Schema& schema() { return project_->schema(); }
    LoadedProject& project() { return *project_; }

    // Whether every view point of `points` (indexes, 0 = A) is marked on the field; the first that is
    // not is named on `err`.
    bool PointsMarked(const std::vector<int>& points, std::ostream& err) const;

    // The block at a cell whose properties dialog edits parameter `index`, or nullptr with the reason on
    // `err`.
    ParamBlock* ParameterBlock(int col, int row, int index, std::ostream& err);

    std::string WhereIs(const ModelFault& fault) const { return project_->WhereIs(fault); }

private:
    explicit BatchProject(std::unique_ptr<LoadedProject> project);

    std::unique_ptr<LoadedProject> project_;
    ScopedSchemaResolver use_;
};

}  // namespace mivo::batch

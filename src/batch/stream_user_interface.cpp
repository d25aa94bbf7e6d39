// The analysis fault report of the batch command.
#include "batch/stream_user_interface.h"

#include "batch/batch_project.h"

namespace mivo::batch {

void StreamUserInterface::ShowAnalysisError(const ModelFault& fault) {
    err_ << "mivo-batch: " << fault.Describe() << (project ? project->WhereIs(fault) : "") << '\n';
}

}  // namespace mivo::batch

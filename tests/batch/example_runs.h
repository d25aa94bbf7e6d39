// Running a sample project through mivo-batch and reading its CSV back by columns.
#pragma once

#include <string>
#include <vector>

namespace mivo::batch {

// `mivo-batch run examples/NAME` at the standard page length: t first, then each view point.
std::vector<std::vector<double>> RunExampleColumns(const std::string& name);

}  // namespace mivo::batch

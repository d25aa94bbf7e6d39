// The checks a model read from outside must pass before it is used.
#pragma once

#include "fuzzy/file_result.h"
#include "fuzzy/fuzzy_model.h"

namespace mivo {

// Every clause names an existing variable and function, every function an existing variable, and
// every point is finite.
FuzzyFileResult CheckModelReferences(const FuzzyModel& model);

}  // namespace mivo

// The templates of the block types that can be generated, looked up by type code.
#pragma once

#include "model/part.h"

#include <string>

namespace mivo {

struct GenerationState;

// Generates one block by the protocol of its type; returns the text carrying its output.
using BlockTemplate = std::string (*)(Block& block, GenerationState& state);

// Empty for a type without a template: such blocks can only be input points.
BlockTemplate FindBlockTemplate(TypeCode code);

// The families, each in its own file.
BlockTemplate FindLinearTemplate(TypeCode code);
BlockTemplate FindNonlinearTemplate(TypeCode code);
BlockTemplate FindSummingTemplate(TypeCode code);
BlockTemplate FindStructureTemplate(TypeCode code);

}  // namespace mivo

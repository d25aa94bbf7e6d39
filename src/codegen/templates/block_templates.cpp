// The one table of templates: each family answers for its own codes.
#include "codegen/templates/block_templates.h"

namespace mivo {

BlockTemplate FindBlockTemplate(TypeCode code) {
    for (const auto find : {FindLinearTemplate, FindNonlinearTemplate, FindSummingTemplate, FindStructureTemplate})
        if (const BlockTemplate found = find(code)) return found;
    return nullptr;
}

}  // namespace mivo

// The transfer function W(s) of a contour, derived from the block structure of a compiled schema.
#pragma once

namespace mivo {

struct AnalysisContext;
class Schema;

// W(s) from view point `start` to view point `end` (indexes 0 = A .. 11 = L) of a compiled schema,
// into `context.transfer` and `context.delay`. The delay comes first (ContourDelay); then every block
// q gives the equation y_q = sum over its inputs of W_q(s) * y_input, where W_q is the block's own
// transfer for classes 1, 3 and 4 and 1 for every other block, and the start block's output is fixed
// at 1 whatever feeds it; W(s) is the solved y_end. Raises 17 when either point has no block, 8 when
// the schema has no blocks, 18 on an arithmetic fault, and the faults of ContourDelay. The schema's
// links are left as the compile made them.
void DeriveTransferFunction(Schema& schema, int start, int end, AnalysisContext& context);

}  // namespace mivo

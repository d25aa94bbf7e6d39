// The nonlinear part of a contour: the chain of nonlinear blocks that every path from the start to
// the end passes, for the analyses that separate a loop into its linear and nonlinear parts.
#pragma once

namespace mivo {

struct AnalysisContext;
class Schema;

// Over the blocks that feed the end point's block without passing the start point's block: sets
// `context.nonlinearOutput` to the first nonlinear block (class 2) met walking back from the end and
// `context.nonlinearInput` to the block whose output feeds the nonlinear chain. Raises 16 when the
// part cannot be separated: a path from the start avoids every nonlinear block (so does the path of a
// linear contour), two nonlinear chains lie in series with a linear block between them, or a loop
// passes through a nonlinear block. Raises 19 when no nonlinear part is found, 17 when either point
// has no block.
void FindNonlinearPart(Schema& schema, int start, int end, AnalysisContext& context);

}  // namespace mivo

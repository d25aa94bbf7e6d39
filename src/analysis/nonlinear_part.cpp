// Locating the nonlinear chain of a contour and refusing contours where it cannot be separated.
#include "analysis/nonlinear_part.h"

#include <cstddef>
#include <set>
#include <utility>
#include <vector>

#include "analysis/analysis_context.h"
#include "analysis/analysis_errors.h"
#include "analysis/contour_graph.h"
#include "model/error_state.h"
#include "model/schema.h"

namespace mivo {
namespace {

bool IsNonlinear(const Block& block) { return block.blockClass == kClassNonlinear; }

// The upstream inputs of a block, start block excluded (the walk stops there).
template <typename Visit>
void ForEachUpstreamInput(const ContourGraph& graph, const Block& block, Visit visit) {
    for (const Block* input : block.inputs)
        if (input && input != graph.Start() && graph.Contains(input)) visit(*input);
}

bool NonlinearOnLoop(const ContourGraph& graph) {
    for (const Block* block : graph.Upstream())
        if (IsNonlinear(*block) && graph.OnLoop(block)) return true;
    return false;
}

// Walking back from any nonlinear block, a nonlinear block met after a linear one is a second chain.
bool ChainsInSeries(const ContourGraph& graph) {
    std::set<std::pair<const Block*, bool>> seen;  // a block and whether a linear block was passed
    std::vector<std::pair<const Block*, bool>> work;
    auto reach = [&](const Block& block, bool passedLinear) {
        if (IsNonlinear(block) && passedLinear) return false;
        const std::pair<const Block*, bool> state{&block, passedLinear || !IsNonlinear(block)};
        if (seen.insert(state).second) work.push_back(state);
        return true;
    };
    bool separable = true;
    for (const Block* block : graph.Upstream())
        if (IsNonlinear(*block))
            ForEachUpstreamInput(graph, *block,
                                 [&](const Block& input) { separable = separable && reach(input, false); });
    while (separable && !work.empty()) {
        const auto [block, passedLinear] = work.back();
        work.pop_back();
        ForEachUpstreamInput(graph, *block,
                             [&](const Block& input) { separable = separable && reach(input, passedLinear); });
    }
    return !separable;
}

// True when the start block's signal reaches the end through linear blocks only.
bool PathAvoidsNonlinear(const ContourGraph& graph) {
    if (graph.Upstream().empty()) return graph.ReachesStart();  // the end is the start
    const Block& end = *graph.Upstream().front();
    if (IsNonlinear(end)) return false;
    std::set<const Block*> seen{&end};
    std::vector<const Block*> work{&end};
    while (!work.empty()) {
        const Block* block = work.back();
        work.pop_back();
        for (const Block* input : block->inputs) {
            if (!input) continue;
            if (input == graph.Start()) return true;
            if (graph.Contains(input) && !IsNonlinear(*input) && seen.insert(input).second) work.push_back(input);
        }
    }
    return false;
}

}  // namespace

void FindNonlinearPart(Schema& schema, int start, int end, AnalysisContext& context) {
    context.nonlinearOutput = nullptr;
    context.nonlinearInput = nullptr;
    errorSchema = schema.origin;
    Block* startBlock = PointBlock(schema, start);
    Block* endBlock = PointBlock(schema, end);
    if (!startBlock || !endBlock) return RaiseError(kErrorNoPath);

    const ContourGraph graph(startBlock, *endBlock);
    if (NonlinearOnLoop(graph) || ChainsInSeries(graph) || PathAvoidsNonlinear(graph))
        return RaiseError(kErrorNonlinearNotSeparable);

    // The chain's input is what feeds its last nonlinear block: a linear producer, or the start block.
    for (Block* block : graph.Upstream()) {
        if (!IsNonlinear(*block)) continue;
        if (!context.nonlinearOutput) context.nonlinearOutput = block;
        for (Block* input : block->inputs)
            if (input && (input == startBlock || !IsNonlinear(*input))) context.nonlinearInput = input;
    }
    if (!context.nonlinearOutput || !context.nonlinearInput) {
        context.nonlinearOutput = context.nonlinearInput = nullptr;
        RaiseError(kErrorNoNonlinearity);
    }
}

}  // namespace mivo

// The delay of a contour: the delay links on the way from the start to the end, the same on every path.
#include "analysis/contour_delay.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "analysis/analysis_errors.h"
#include "analysis/block_cell.h"
#include "analysis/contour_graph.h"
#include "model/error_state.h"
#include "model/part.h"

namespace mivo {
namespace {

bool IsDelayLink(const Block& block) { return block.typeCode == kDelayLinkCode; }

Real OwnDelay(const Block& block) {
    if (!IsDelayLink(block)) return 0.0L;
    const auto* link = dynamic_cast<const ParamBlock*>(&block);
    return link ? static_cast<Real>(link->params[0]) : 0.0L;
}

// Sums of the same delays taken in another order differ only by rounding.
bool SameDelay(Real a, Real b) { return std::fabs(a - b) <= 1e-9L * std::max(std::fabs(a), std::fabs(b)) + 1e-12L; }

// The first block, in walk order, that the frequency analysis cannot describe.
bool CheckDescribable(const Schema& schema, const ContourGraph& graph) {
    for (const Block* block : graph.Upstream()) {
        if (block->blockClass == kClassSpecial) {
            RaiseErrorAtBlock(kErrorNoFrequencyDescription, schema, *block);
            return false;
        }
        if (IsDelayLink(*block) && graph.OnLoop(block)) {
            RaiseErrorAtBlock(kErrorDelayNotSeparable, schema, *block);
            return false;
        }
    }
    return true;
}

}  // namespace

Real ContourDelay(const Schema& schema, const ContourGraph& graph) {
    if (!CheckDescribable(schema, graph)) return 0.0L;
    const std::vector<Block*> fed = graph.FedByStart();
    if (fed.empty()) return 0.0L;

    // The delay from the start to each block's output, spread from the start along the signal.
    const std::unordered_set<const Block*> isFed(fed.begin(), fed.end());
    std::unordered_map<const Block*, std::vector<const Block*>> readers;
    std::unordered_map<const Block*, Real> delayTo;
    std::vector<const Block*> work;
    for (const Block* block : fed)
        for (const Block* input : block->inputs) {
            if (input == graph.Start()) {
                if (delayTo.emplace(block, OwnDelay(*block)).second) work.push_back(block);
            } else if (isFed.count(input)) {
                readers[input].push_back(block);
            }
        }
    while (!work.empty()) {
        const Block* producer = work.back();
        work.pop_back();
        for (const Block* reader : readers[producer]) {
            const Real delay = delayTo.at(producer) + OwnDelay(*reader);
            const auto [it, added] = delayTo.emplace(reader, delay);
            if (added) {
                work.push_back(reader);
            } else if (!SameDelay(it->second, delay)) {
                RaiseErrorAtBlock(kErrorDelayNotSeparable, schema, *reader);
                return 0.0L;
            }
        }
    }
    const auto end = delayTo.find(graph.Upstream().front());
    return end == delayTo.end() ? 0.0L : end->second;
}

}  // namespace mivo

// Walking a compiled schema back from the end of a contour, and the loops of what the walk meets.
#include "analysis/contour_graph.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "model/schema.h"

namespace mivo {

// Collects the blocks upstream of a contour's end into a numbered list and answers from it which
// blocks lie on loops and which the start feeds. The constructor walks first and searches for
// loops second, because the search runs on the indices the walk hands out. The start block is
// never entered, so a loop closed only through it goes unnoticed. The graph keeps plain pointers
// to the schema's blocks and must not outlive them. PointBlock supplies such ends from view points
// and answers null for a bad index or an unplaced point.
Block* PointBlock(const Schema& schema, int index) {
    if (index < 0 || index >= kViewPointCount) return nullptr;
    const ViewPoint& point = schema.viewPoints[static_cast<std::size_t>(index)];
    return IsPlaced(point) ? point.block : nullptr;
}

ContourGraph::ContourGraph(Block* start, Block& end) : start_(start) {
    Walk(end);
    FindLoops();
}

// Depth first with an explicit stack: a contour may hold every block of the field.
void ContourGraph::Walk(Block& end) {
    // With the end equal to the start the list stays empty although reachesStart_ is true, so
    // Upstream().front() is not valid then.
    if (&end == start_) {
        reachesStart_ = true;
        return;
    }
    // The index is read from the size before the push, which keeps index_ and the positions in
    // upstream_ equal.
    auto enter = [&](Block* block) {
        index_.emplace(block, static_cast<int>(upstream_.size()));
        upstream_.push_back(block);
    };
    std::vector<std::pair<Block*, int>> stack;  // a block and the next side to look at
    enter(&end);
    stack.emplace_back(&end, 0);
    while (!stack.empty()) {
        auto& [block, side] = stack.back();
        if (side == kSideCount) {
            stack.pop_back();
            continue;
        }
        // The side is advanced before anything is pushed: emplace_back below may move the stack
        // and leave block and side dangling.
        Block* input = block->inputs[static_cast<std::size_t>(side++)];
        // Blocks are recorded on entry, not when finished, so a loop ends here and no block is
        // stacked twice.
        if (!input || Contains(input)) continue;
        if (input == start_) {
            reachesStart_ = true;
            continue;
        }
        enter(input);
        stack.emplace_back(input, 0);
    }
}

// Tarjan's strongly connected components over the edges block -> upstream input; a block is on a
// loop when its component has another member or when it reads itself.
void ContourGraph::FindLoops() {
    const std::size_t n = upstream_.size();
    onLoop_.assign(n, false);
    std::vector<int> order(n, -1), low(n, 0);
    std::vector<bool> stacked(n, false);
    std::vector<int> component;
    int counter = 0;
    struct Frame {
        int node;
        int side;
    };
    std::vector<Frame> calls;
    for (std::size_t root = 0; root < n; ++root) {
        if (order[root] >= 0) continue;
        auto open = [&](int v) {
            order[static_cast<std::size_t>(v)] = low[static_cast<std::size_t>(v)] = counter++;
            component.push_back(v);
            stacked[static_cast<std::size_t>(v)] = true;
            calls.push_back({v, 0});
        };
        open(static_cast<int>(root));
        while (!calls.empty()) {
            Frame& frame = calls.back();
            const auto v = static_cast<std::size_t>(frame.node);
            if (frame.side < kSideCount) {
                const Block* input = upstream_[v]->inputs[static_cast<std::size_t>(frame.side++)];
                if (!IsUpstreamInput(input)) continue;
                // A block reading itself may form a component of one, which the size test below
                // would not mark.
                if (input == upstream_[v]) onLoop_[v] = true;
                const int w = index_.at(input);
                if (order[static_cast<std::size_t>(w)] < 0) {
                    // This may reallocate calls and invalidate frame, so the pass ends without
                    // touching it again.
                    open(w);
                } else if (stacked[static_cast<std::size_t>(w)]) {
                    // Only blocks still stacked count; those of a closed component cannot lead
                    // back to v.
                    low[v] = std::min(low[v], order[static_cast<std::size_t>(w)]);
                }
                continue;
            }
            calls.pop_back();
            if (!calls.empty()) {
                const auto parent = static_cast<std::size_t>(calls.back().node);
                low[parent] = std::min(low[parent], low[v]);
            }
            // v closes a component when nothing below it reached an earlier block. If the end
            // (order 0) and X (order 1) read each other, X's low drops to 0 and X is passed over;
            // the end then closes both, and both are marked.
            if (low[v] != order[v]) continue;
            const auto first = std::find(component.begin(), component.end(), static_cast<int>(v));
            const bool loop = component.end() - first > 1;
            for (auto it = first; it != component.end(); ++it) {
                stacked[static_cast<std::size_t>(*it)] = false;
                if (loop) onLoop_[static_cast<std::size_t>(*it)] = true;
            }
            component.erase(first, component.end());
        }
    }
}

bool ContourGraph::OnLoop(const Block* block) const {
    const auto it = index_.find(block);
    return it != index_.end() && onLoop_[static_cast<std::size_t>(it->second)];
}

std::vector<Block*> ContourGraph::FedByStart() const {
    const std::size_t n = upstream_.size();
    std::vector<bool> fed(n, false);
    std::vector<std::size_t> work;
    std::vector<std::vector<std::size_t>> readers(n);  // the upstream blocks reading each one
    for (std::size_t i = 0; i < n; ++i)
        for (const Block* input : upstream_[i]->inputs) {
            // The fed test queues a block once even if it reads the start on two sides. Without a
            // start nothing is ever fed.
            if (start_ && input == start_ && !fed[i]) {
                fed[i] = true;
                work.push_back(i);
            } else if (IsUpstreamInput(input)) {
                readers[static_cast<std::size_t>(index_.at(input))].push_back(i);
            }
        }
    while (!work.empty()) {
        const std::size_t i = work.back();
        work.pop_back();
        for (std::size_t reader : readers[i]) {
            if (fed[reader]) continue;
            fed[reader] = true;
            work.push_back(reader);
        }
    }
    std::vector<Block*> blocks;
    // Collecting by index restores walk order, which the work list does not follow.
    for (std::size_t i = 0; i < n; ++i)
        if (fed[i]) blocks.push_back(upstream_[i]);
    return blocks;
}

}  // namespace mivo

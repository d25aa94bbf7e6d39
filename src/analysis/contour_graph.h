// The blocks that can feed the end of a contour: everything met walking back from the end block
// through the inputs, never past the start block, with the loops among them.
#pragma once

#include <unordered_map>
#include <vector>

namespace mivo {

class Block;
class Schema;

// The block that view point `index` (0 = A) resolved to in the last compile; empty for a point that is
// not placed or has no block.
Block* PointBlock(const Schema& schema, int index);

class ContourGraph {
public:
    // `start` may be empty (no start block: the walk is never cut).
    ContourGraph(Block* start, Block& end);

    const Block* Start() const { return start_; }
    // In the order the walk first enters them (depth first, inputs in side order 0 to 3); the start
    // block is not among them.
    const std::vector<Block*>& Upstream() const { return upstream_; }
    bool Contains(const Block* block) const { return index_.count(block) != 0; }
    // True when the walk back from the end arrives at the start block.
    bool ReachesStart() const { return reachesStart_; }
    // On a closed loop of upstream blocks (a loop through the start block does not count: the walk
    // stops there).
    bool OnLoop(const Block* block) const;
    // The upstream blocks that the start block's signal reaches, in the order of Upstream().
    std::vector<Block*> FedByStart() const;

private:
    void Walk(Block& end);
    void FindLoops();
    bool IsUpstreamInput(const Block* input) const { return input && input != start_ && Contains(input); }

    Block* start_;
    std::vector<Block*> upstream_;
    std::unordered_map<const Block*, int> index_;
    std::vector<bool> onLoop_;
    bool reachesStart_ = false;
};

}  // namespace mivo

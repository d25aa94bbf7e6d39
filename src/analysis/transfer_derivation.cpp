// Building and solving the equations of a contour's signal-flow graph.
#include "analysis/transfer_derivation.h"

#include <cstddef>
#include <optional>
#include <unordered_map>
#include <vector>

#include "analysis/analysis_context.h"
#include "analysis/analysis_errors.h"
#include "analysis/contour_delay.h"
#include "analysis/contour_graph.h"
#include "analysis/transfer_matrix.h"
#include "analysis/transfer_source.h"
#include "model/error_state.h"
#include "model/schema.h"

namespace mivo {
namespace {

// One unknown per block: the evaluation list in its order, then any block the list leaves out but the
// contour needs (a point or an input driven by a zero source that nothing lists), and the end block
// last. Elimination leaves the last unknown solved by one division; every back substitution would
// combine fractions whose common factors the algebra does not cancel.
class Unknowns {
public:
    Unknowns(const Schema& schema, const Block& start, const Block& end) {
        for (const Block* block = schema.head; block; block = block->next) Add(block);
        Add(&start);
        Add(&end);
        for (std::size_t i = 0; i < blocks_.size(); ++i)
            for (const Block* input : blocks_[i]->inputs)
                if (input) Add(input);
        std::erase(blocks_, &end);
        blocks_.push_back(&end);
        for (std::size_t i = 0; i < blocks_.size(); ++i) numbers_[blocks_[i]] = static_cast<int>(i);
    }

    int Count() const { return static_cast<int>(blocks_.size()); }
    const Block& At(int i) const { return *blocks_[static_cast<std::size_t>(i)]; }
    int Of(const Block* block) const { return numbers_.at(block); }

private:
    void Add(const Block* block) {
        if (numbers_.emplace(block, Count()).second) blocks_.push_back(block);
    }

    std::vector<const Block*> blocks_;
    std::unordered_map<const Block*, int> numbers_;
};

bool HasOwnTransfer(const Block& block) {
    return block.blockClass == kClassStaticLinear || block.blockClass == kClassSumming ||
           block.blockClass == kClassDynamic;
}

// The transfer through one side, normalised here so that a block's non-finite or malformed answer
// is an arithmetic fault rather than a wrong W(s).
std::optional<RationalFunction> SideTransfer(const Block& block, int side) {
    // A macro block forwards its body's output, which its compile links as input 3; its other inputs
    // reach the output only through the body's own blocks.
    if (block.ExpandedBody()) return ConstantFraction(side == kRight ? 1.0L : 0.0L);
    if (!HasOwnTransfer(block)) return ConstantFraction(1.0L);
    return NormaliseFraction(BlockTransfer(block, side));
}

// y_end with y_start = 1; empty on an arithmetic fault.
std::optional<RationalFunction> SolveContour(const Unknowns& unknowns, const Block& start, const Block& end) {
    const int n = unknowns.Count();
    TransferMatrix m = NewTransferMatrix(n);
    for (int q = 0; q < n; ++q) {
        const Block& block = unknowns.At(q);
        if (&block == &start) continue;  // its output is given, whatever feeds it
        for (int side = 0; side < kSideCount; ++side) {
            const Block* input = block.inputs[static_cast<std::size_t>(side)];
            if (!input) continue;
            const auto w = SideTransfer(block, side);
            // Adding, not assigning: one block may feed two sides of another, or itself.
            if (!w || !m.AddToCell(unknowns.Of(input), q, *w)) return std::nullopt;
        }
    }
    m.SetCell(n, unknowns.Of(&start), ConstantFraction(-1.0L));  // -y_start = -1
    if (!SolveTransferMatrix(m, unknowns.Of(&end))) return std::nullopt;
    return m.GetCell(n, unknowns.Of(&end));
}

}  // namespace

void DeriveTransferFunction(Schema& schema, int start, int end, AnalysisContext& context) {
    context.transfer.reset();
    context.delay = 0.0L;
    errorSchema = schema.origin;
    Block* startBlock = PointBlock(schema, start);
    Block* endBlock = PointBlock(schema, end);
    if (!startBlock || !endBlock) return RaiseError(kErrorNoPath);

    const Real delay = ContourDelay(schema, ContourGraph(startBlock, *endBlock));
    if (errorCode) return;
    if (!schema.head) return RaiseError(kErrorNoBlocks);

    auto w = SolveContour(Unknowns(schema, *startBlock, *endBlock), *startBlock, *endBlock);
    if (!w) return RaiseError(kErrorMathFault);
    context.transfer = std::move(*w);
    context.delay = delay;
}

}  // namespace mivo

// Ordering the evaluation list producers first, and finding loops that no block with memory breaks.
#include "model/compiler.h"

#include "model/part.h"
#include "model/schema.h"

#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

namespace mivo {

void SortEvaluationList(Schema& schema) {
    for (Block* b = schema.head; b; b = b->next) b->mark = 0;

    // Depth-first post-order over the inputs (sides 0 to 3), from each unmarked block in list order;
    // the new order is chained through `sortLink`. An explicit stack keeps deep chains off the call stack.
    Block* orderHead = nullptr;
    Block* orderTail = nullptr;
    auto emit = [&](Block* b) {
        b->sortLink = nullptr;
        if (orderTail) orderTail->sortLink = b;
        else orderHead = b;
        orderTail = b;
    };
    std::vector<std::pair<Block*, int>> stack;
    for (Block* start = schema.head; start; start = start->next) {
        if (start->mark) continue;
        start->mark = 1;
        stack.emplace_back(start, 0);
        while (!stack.empty()) {
            auto& [block, side] = stack.back();
            if (side < kSideCount) {
                Block* input = block->inputs[static_cast<std::size_t>(side++)];
                if (input && !input->mark) {
                    input->mark = 1;
                    stack.emplace_back(input, 0);
                }
                continue;
            }
            emit(block);
            stack.pop_back();
        }
    }

    schema.head = orderHead;
    Block* prev = nullptr;
    for (Block* b = orderHead; b; b = b->sortLink) {
        b->prev = prev;
        b->next = b->sortLink;
        b->mark = 0;
        prev = b;
    }
}

namespace {

// Tarjan's strongly connected components over the blocks without memory, edges running from a block to
// its inputs. A summing block reaches itself through such blocks exactly when its component has more
// than one block, or it reads its own output.
class AlgebraicLoopFinder {
public:
    bool FindFrom(Block* root) {
        if (Excluded(root) || info_.count(root)) return false;
        Enter(root);
        while (!calls_.empty()) {
            auto& [block, side] = calls_.back();
            if (side < kSideCount) {
                Block* input = block->inputs[static_cast<std::size_t>(side++)];
                if (!input || Excluded(input)) continue;
                const auto found = info_.find(input);
                if (found == info_.end()) {
                    Enter(input);
                } else if (found->second.onStack) {
                    Node& node = info_[block];
                    node.low = std::min(node.low, found->second.index);
                }
                continue;
            }
            Block* finished = block;
            calls_.pop_back();
            const Node node = info_[finished];
            if (!calls_.empty()) {
                Node& parent = info_[calls_.back().first];
                parent.low = std::min(parent.low, node.low);
            }
            if (node.low == node.index && ComponentHasLoop(finished)) return true;
        }
        return false;
    }

private:
    struct Node {
        int index = 0;
        int low = 0;
        bool onStack = false;
    };

    static bool Excluded(const Block* b) { return b->blockClass == kClassDynamic; }

    void Enter(Block* b) {
        const int index = next_++;
        info_[b] = {index, index, true};
        component_.push_back(b);
        calls_.emplace_back(b, 0);
    }

    // Pops the component rooted at `root` and tells whether it holds an algebraic loop.
    bool ComponentHasLoop(Block* root) {
        std::size_t size = 0;
        bool summing = false;
        bool selfLoop = false;
        Block* member = nullptr;
        do {
            member = component_.back();
            component_.pop_back();
            info_[member].onStack = false;
            ++size;
            if (member->blockClass == kClassSumming) {
                summing = true;
                selfLoop =
                    selfLoop || std::find(member->inputs.begin(), member->inputs.end(), member) != member->inputs.end();
            }
        } while (member != root);
        return summing && (size > 1 || selfLoop);
    }

    std::unordered_map<Block*, Node> info_;
    std::vector<Block*> component_;
    std::vector<std::pair<Block*, int>> calls_;
    int next_ = 0;
};

}  // namespace

void CheckAlgebraicLoops(Schema& schema) {
    AlgebraicLoopFinder finder;
    for (Block* b = schema.head; b; b = b->next)
        if (finder.FindFrom(b)) {
            RaiseError(kErrorAlgebraicLoop);
            return;
        }
}

}  // namespace mivo

// Ordering the evaluation list and finding algebraic loops, on drawn schemas and on a deep chain.
#include "model/compiler.h"
#include "model/part_registry.h"
#include "model/schema.h"
#include "support/schema_drawing.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace mivo {
namespace {

using Cells = std::vector<std::pair<int, int>>;

// Turns the evaluation list into cells by looking up each block's address in the field. The first
// three rows are searched, so a listed block lying lower would be left out of the result.
Cells OrderOf(const Schema& schema) {
    Cells cells;
    for (const Block* b = schema.head; b; b = b->next)
        for (int col = 0; col < kFieldSize; ++col)
            for (int row = 0; row < 3; ++row)
                if (schema.At(col, row) == b) cells.emplace_back(col, row);
    return cells;
}

// A loop through the block at (4,0): summator at (2,0) -> block -> back into the summator's bottom.
std::string LoopThrough(const char* code) {
    // Lower case marks the side a line enters by and upper case the side it leaves by. The line
    // turns down at (5,0), runs left along row 1 and turns up at (2,1) into the summator.
    return std::string("0 lR 1 lR ") + code +
           " lB\n"
           ". . rT rL rL tL";
}

struct OrderCase {
    const char* what;
    std::string drawing;
    std::uint8_t error;
    Cells order;  // checked when there is no error
};

TEST(EvaluationOrder, SortAndAlgebraicLoops) {
    // In the integrator row the summator at (2,0) reads both the constant and the integrator, so
    // it comes last. The integrator also reads the summator, but that link imposes no order.
    const OrderCase cases[] = {
        {"a chain drawn from right to left runs producers first", "6 rL 6 rL 0", 0, {{4, 0}, {2, 0}, {0, 0}}},
        {"a loop through a proportional link is algebraic", LoopThrough("6"), kErrorAlgebraicLoop, {}},
        {"a loop through a nonlinearity is algebraic", LoopThrough("20"), kErrorAlgebraicLoop, {}},
        {"a loop through an integrator reads its previous output", LoopThrough("7"), 0, {{0, 0}, {4, 0}, {2, 0}}},
        {"a loop without a summing block is not checked", "6 lR 6 lB\nrT rL rL tL", 0, {{2, 0}, {0, 0}}},
        {"a summator feeding itself", "1 lB\nrT tL", kErrorAlgebraicLoop, {}},
        {"a multiplier in a loop is summing too", "0 lR 34 lR 6 lB\n. . rT rL rL tL", kErrorAlgebraicLoop, {}},
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto schema = testing::DrawSchema(c.drawing);
        // The view point is put on a stub in the far corner, away from the drawn blocks and below
        // the rows OrderOf searches.
        testing::Draw(*schema, "T", 199, 199);
        testing::MarkPoint(*schema, 0, 199, 199);
        const ModelFault fault = CompileForRun(*schema);
        EXPECT_EQ(fault.code, c.error) << fault.Describe();
        // A loop belongs to no single cell, so the fault carries column -1.
        if (c.error == kErrorAlgebraicLoop) {
            EXPECT_EQ(fault.col, -1);
        }
        if (!fault) {
            Cells order = OrderOf(*schema);
            EXPECT_EQ(order, c.order);
        }
    }
    ClearError();
}

TEST(EvaluationOrder, ListLinksAreConsistentAfterSorting) {
    auto schema = testing::DrawSchema(LoopThrough("7"));
    testing::MarkPoint(*schema, 0, 3, 1);
    ASSERT_FALSE(CompileForRun(*schema));
    const Block* prev = nullptr;
    // Starting from a null prev also checks that the head has no predecessor. A mark left nonzero
    // by the sort would fail here too.
    for (const Block* b = schema->head; b; b = b->next) {
        EXPECT_EQ(b->prev, prev);
        EXPECT_EQ(b->mark, 0);
        prev = b;
    }
}

// A chain of `n` blocks in which each reads the next one in list order: sorting reverses it, and the
// walks must not recurse once per block.
class DeepChain : public ::testing::Test {
protected:
    // Needs n of at least 1 and a fixture not yet built. The blocks are all created before any are
    // linked, because block i points at block i + 1. With n = 3, block 0 reads 1 and 1 reads 2, so
    // the sorted list is 2, 1, 0.
    void Build(std::size_t n, std::uint8_t blockClass) {
        for (std::size_t i = 0; i < n; ++i) {
            blocks.push_back(CreatePart(1));
            chain.push_back(AsBlock(blocks.back().get()));
            chain.back()->blockClass = blockClass;
        }
        for (std::size_t i = 0; i < n; ++i) {
            chain[i]->next = i + 1 < n ? chain[i + 1] : nullptr;
            chain[i]->prev = i > 0 ? chain[i - 1] : nullptr;
            if (i + 1 < n) chain[i]->inputs[kLeft] = chain[i + 1];
        }
        schema.head = chain.front();
    }

    Schema schema;
    std::vector<std::unique_ptr<Part>> blocks;
    std::vector<Block*> chain;
};

TEST_F(DeepChain, SortsFortyThousandBlocks) {
    Build(40000, kClassSumming);
    SortEvaluationList(schema);
    std::size_t i = chain.size();
    // The walk counts down from the end of the chain; i reaching 0 shows that no block was lost.
    for (const Block* b = schema.head; b; b = b->next) ASSERT_EQ(b, chain[--i]);
    EXPECT_EQ(i, 0u);

    ClearError();
    CheckAlgebraicLoops(schema);
    EXPECT_EQ(errorCode, 0);
    // The last block now reads the first, so every block depends on itself through blocks without
    // memory.
    chain.back()->inputs[kTop] = chain.front();  // close the ring
    CheckAlgebraicLoops(schema);
    EXPECT_EQ(errorCode, kErrorAlgebraicLoop);
    ClearError();
}

TEST_F(DeepChain, OneBlockWithMemoryBreaksTheRing) {
    Build(1000, kClassSumming);
    chain.back()->inputs[kTop] = chain.front();
    // The ring is still closed, but block 500 gives out a stored value, so nothing in it has to be
    // known before itself.
    chain[500]->blockClass = kClassDynamic;
    ClearError();
    CheckAlgebraicLoops(schema);
    EXPECT_EQ(errorCode, 0);
}

}  // namespace
}  // namespace mivo

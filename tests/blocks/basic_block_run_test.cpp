// Ticking the basic blocks in compiled schemas: signed sums, products, gains, stepped flags, parameters
// changed during a run.
#include "block_test_support.h"

#include "support/schema_drawing.h"

#include <gtest/gtest.h>

namespace mivo::blocktest {
namespace {

using BasicBlockRun = BlockLibraryTest;

constexpr Cell kMiddle{3, 3};

// A block in the middle with a constant generator feeding each of its four sides through a line; the
// constants are 1, 2, 4 and 8 on the top, left, bottom and right, so every sign pattern of a sum has its
// own value. The view point sits on the top input line.
std::unique_ptr<Schema> FedFromAllSides(const std::string& token) {
    auto schema = NewSchema();
    Place(*schema, kMiddle, token);
    for (int side = 0; side < kSideCount; ++side) FeedFrom(*schema, kMiddle, side, "0");
    const Cell topLine = Across(kMiddle, kTop);
    testing::MarkPoint(*schema, 0, topLine.col, topLine.row);
    return schema;
}

void SetFeeds(const Schema& schema, const double (&values)[kSideCount]) {
    for (int side = 0; side < kSideCount; ++side)
        ParamBlockAt(schema, Across(kMiddle, side, 2)).params[0] = values[side];
}

TEST_F(BasicBlockRun, CombinesEveryInputWithTheSignOfItsSide) {
    struct Case {
        const char* token;
        double expected;  // from the feeds 1 (top), 2 (left), 4 (bottom), 8 (right)
    };
    const Case cases[] = {
        {"1", 1 + 2 + 4 + 8},   // positive summator
        {"2", 1 + 2 - 4 + 8},   // bottom subtracts
        {"3", -1 + 2 + 4 + 8},  // top subtracts
        {"4", -1 + 2 - 4 + 8},  // top and bottom subtract
        {"5", 1 - 2 + 4 - 8},   // left and right subtract
        {"34", 1 * 2 * 4 * 8},  // multiplier
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.token);
        auto schema = FedFromAllSides(c.token);
        ASSERT_TRUE(CompilesForRun(*schema));
        SetFeeds(*schema, {1, 2, 4, 8});
        ResetList(*schema);
        TickList(*schema, 0);
        EXPECT_EQ(BlockAt(*schema, kMiddle).output, c.expected);
    }
}

TEST_F(BasicBlockRun, MultiplierCarriesSignsAndZeros) {
    const struct {
        double feeds[kSideCount];
        double expected;
    } cases[] = {
        {{-1.5, 2, -4, 0.5}, 6},
        {{-1.5, 2, 4, 0.5}, -6},
        {{3, 0, 4, 5}, 0},
    };
    for (const auto& c : cases) {
        auto schema = FedFromAllSides("34");
        ASSERT_TRUE(CompilesForRun(*schema));
        SetFeeds(*schema, c.feeds);
        ResetList(*schema);
        TickList(*schema, 0);
        EXPECT_EQ(BlockAt(*schema, kMiddle).output, c.expected);
    }
}

TEST_F(BasicBlockRun, ProportionalLinkReadsItsInputOnAnySide) {
    for (int side = 0; side < kSideCount; ++side) {
        SCOPED_TRACE(side);
        auto schema = NewSchema();
        Place(*schema, kMiddle, "6");
        FeedFrom(*schema, kMiddle, side, "0");
        const Cell line = Across(kMiddle, side);
        testing::MarkPoint(*schema, 0, line.col, line.row);
        ASSERT_TRUE(CompilesForRun(*schema));
        ParamBlockAt(*schema, Across(kMiddle, side, 2)).params[0] = 3.0;
        ParamBlockAt(*schema, kMiddle).params[0] = -2.5;
        ResetList(*schema);
        TickList(*schema, 0);
        EXPECT_EQ(BlockAt(*schema, kMiddle).output, -7.5);
    }
}

TEST_F(BasicBlockRun, BlocksWithoutInputsOutputZero) {
    struct Case {
        const char* token;
        std::uint8_t steppedAfter;  // the flag after a tick that started with it 0
    };
    const Case cases[] = {{"1", 1}, {"2", 1}, {"3", 1}, {"4", 1}, {"5", 1}, {"34", 1}, {"6", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.token);
        auto schema = testing::DrawSchema(std::string(c.token) + "\n\n. . lR");
        testing::MarkPoint(*schema, 0, 2, 2);
        ASSERT_TRUE(CompilesForRun(*schema));
        Block& block = BlockAt(*schema, {0, 0});
        ResetList(*schema);
        block.output = 42.0;  // what an earlier step might have left
        block.stepped = 0;
        TickList(*schema, 0);
        EXPECT_EQ(block.output, 0.0);
        EXPECT_EQ(block.stepped, c.steppedAfter);
    }
}

// The block under test at (2, 0) reads a held source on its right; the summing blocks also read a
// constant on their left.
TEST_F(BasicBlockRun, SteppedFlagFollowsTheInputsAtEveryTick) {
    const char* drawings[] = {"0 lR 1 rL .", "0 lR 2 rL .", "0 lR 34 rL .", ". . 6 rL ."};
    for (const char* drawing : drawings) {
        SCOPED_TRACE(drawing);
        auto schema = testing::DrawSchema(drawing);
        HeldSource& held = PutHeldSource(*schema, {4, 0});
        testing::MarkPoint(*schema, 0, 3, 0);
        ASSERT_TRUE(CompilesForRun(*schema));
        Block& block = BlockAt(*schema, {2, 0});
        ResetList(*schema);
        held.output = 0.5;
        const std::uint8_t sequence[] = {1, 0, 0, 1};
        for (int step = 0; step < 4; ++step) {
            held.stepped = sequence[step];
            TickList(*schema, step);
            EXPECT_EQ(block.stepped, sequence[step]) << "step " << step;
        }
    }
}

TEST_F(BasicBlockRun, ConstantKeepsItsResetValueWhileTheGainFollowsAParameterChange) {
    auto schema = testing::DrawSchema("0 lR 6 lR");
    testing::MarkPoint(*schema, 0, 3, 0);
    ASSERT_TRUE(CompilesForRun(*schema));
    ParamBlock& constant = ParamBlockAt(*schema, {0, 0});
    ParamBlock& gain = ParamBlockAt(*schema, {2, 0});
    constant.params[0] = 2.0;
    gain.params[0] = 3.0;
    ResetList(*schema);
    TickList(*schema, 0);
    EXPECT_EQ(gain.output, 6.0);

    // Changed during the run: the gain is read at the next step, the constant only at the next reset.
    constant.params[0] = 5.0;
    gain.params[0] = 4.0;
    TickList(*schema, 1);
    EXPECT_EQ(constant.output, 2.0);
    EXPECT_EQ(gain.output, 8.0);

    ResetList(*schema);
    TickList(*schema, 0);
    EXPECT_EQ(constant.output, 5.0);
    EXPECT_EQ(gain.output, 20.0);
}

}  // namespace
}  // namespace mivo::blocktest

// The compile checks of the basic blocks and the shared rules they are built from.
#include "block_test_support.h"

#include "blocks/block_conventions.h"
#include "model/compiler.h"
#include "model/error_state.h"
#include "support/schema_drawing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace mivo::blocktest {
namespace {

using BasicBlockCheck = BlockLibraryTest;

// Two cells of room on every side: Across(kMiddle, side, 2) lands on column or row 1 or 5, so a
// neighbour and a block behind it fit whichever side a test picks.
constexpr Cell kMiddle{3, 3};

// Compiles the schema and compares the fault's code. The cell is compared only for a nonzero code,
// so a caller that expects success may pass any cell, as the multiplier test does with {}.
void ExpectFaultAt(Schema& schema, int code, Cell cell) {
    const ModelFault fault = CompileForRun(schema);
    EXPECT_EQ(fault.code, code) << fault.Describe();
    if (code) {
        EXPECT_EQ(fault.col, cell.col);
        EXPECT_EQ(fault.row, cell.row);
    }
}

TEST_F(BasicBlockCheck, ConstantGeneratorRefusesAWireIntoAnySide) {
    // None is the control case that has to compile. Dangling puts a line piece beside the
    // generator with no block behind it, and FromBlock puts a proportional link there.
    enum class Wire { None, Dangling, FromBlock };
    for (Wire wire : {Wire::None, Wire::Dangling, Wire::FromBlock}) {
        for (int side = 0; side < kSideCount; ++side) {
            SCOPED_TRACE("wire kind " + std::to_string(static_cast<int>(wire)) + " into side " + std::to_string(side));
            auto schema = NewSchema();
            Place(*schema, kMiddle, "0");
            // The output leaves through a side no wire comes in by.
            const int outSide = OppositeSide(side);
            const Cell outLine = Across(kMiddle, outSide);
            Place(*schema, outLine, LineToward(outSide));
            testing::MarkPoint(*schema, 0, outLine.col, outLine.row);
            // The piece sits on the tested side and runs toward the opposite one, so it enters the
            // generator. With side = kLeft it lies left of the block and points right.
            if (wire == Wire::Dangling) Place(*schema, Across(kMiddle, side), LineToward(outSide));
            if (wire == Wire::FromBlock) FeedFrom(*schema, kMiddle, side, "6");
            // A wire is refused even when nothing drives it, and the fault must name the
            // generator's cell, not the cell of the line.
            ExpectFaultAt(*schema, wire == Wire::None ? kNoError : kErrorGeneratorInput, kMiddle);
        }
    }
}

TEST_F(BasicBlockCheck, SummatorOutputMayNotLeaveThroughANegativeSide) {
    struct SummatorCase {
        const char* token;
        std::uint8_t negativeSides;  // bit s: side s subtracts
    };
    const SummatorCase summators[] = {
        {"1", 0},
        {"2", 1 << kBottom},
        {"3", 1 << kTop},
        {"4", 1 << kTop | 1 << kBottom},
        {"5", 1 << kLeft | 1 << kRight},
    };
    // Each summator is tried with its output on each side, 5 x 4 = 20 schemas, so the sides that
    // may carry the output are checked along with those that may not.
    for (const SummatorCase& s : summators) {
        for (int outSide = 0; outSide < kSideCount; ++outSide) {
            SCOPED_TRACE(std::string("code ") + s.token + ", output side " + std::to_string(outSide));
            auto schema = NewSchema();
            Place(*schema, kMiddle, s.token);
            const Cell outLine = Across(kMiddle, outSide);
            Place(*schema, outLine, LineToward(outSide));
            Place(*schema, Across(kMiddle, outSide, 2), "6");
            // The feed comes in opposite the output, so for codes 4 and 5 it can enter a
            // subtracting side too. That alone is no fault: code 4 with its output on the right is
            // fed from the left and compiles.
            FeedFrom(*schema, kMiddle, OppositeSide(outSide), "0");
            testing::MarkPoint(*schema, 0, outLine.col, outLine.row);
            // The shift binds tighter than the &, so this picks bit outSide of the mask. Code 2
            // has only the kBottom bit set, so only its bottom output expects the error.
            const bool negative = s.negativeSides >> outSide & 1;
            ExpectFaultAt(*schema, negative ? kErrorNegativeInputIsOutput : kNoError, kMiddle);
        }
    }
}

TEST_F(BasicBlockCheck, ProportionalLinkTakesAtMostOneInput) {
    const struct {
        int inputs;
        int error;
    } cases[] = {{0, kNoError}, {1, kNoError}, {2, kErrorInputCount}, {3, kErrorInputCount}};
    // No input at all is accepted: the rule sets an upper limit and does not ask for a connection.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.inputs);
        auto schema = NewSchema();
        Place(*schema, kMiddle, "6");
        const Cell outLine = Across(kMiddle, kRight);
        Place(*schema, outLine, LineToward(kRight));
        testing::MarkPoint(*schema, 0, outLine.col, outLine.row);
        // The right side is left out because it carries the output, which is why the cases stop at
        // three inputs.
        const int inputSides[] = {kLeft, kTop, kBottom};
        for (int i = 0; i < c.inputs; ++i) FeedFrom(*schema, kMiddle, inputSides[i], "0");
        ExpectFaultAt(*schema, c.error, kMiddle);
    }
}

TEST_F(BasicBlockCheck, MultiplierAcceptsAnyNumberOfInputs) {
    // Generators feed the top, left and bottom while the right side carries the output, so this is
    // the largest number of inputs that leaves a side free for the result.
    auto schema = testing::DrawSchema(
        ". . 0 . .\n"
        ". . tB . .\n"
        "0 lR 34 lR .\n"
        ". . bT . .\n"
        ". . 0 . .");
    testing::MarkPoint(*schema, 0, 3, 2);
    ExpectFaultAt(*schema, kNoError, {});
}

// A bare block whose connected sides the test chooses.
struct WiredBlock : Block {
    // Fills the first `connected` sides with a pointer to the block itself, so a connected side
    // needs no second object. The count must not exceed the number of sides, or the write leaves
    // the array.
    explicit WiredBlock(int connected) {
        for (int side = 0; side < connected; ++side) inputs[static_cast<std::size_t>(side)] = this;
    }
    void Draw(const Rect&, Canvas&) const override {}
};

TEST_F(BasicBlockCheck, InputCountRules) {
    const struct {
        bool (*rule)(const Block&);
        const char* name;
        int inputs;
        int error;
    } cases[] = {
        {CheckSourceRule, "source", 0, kNoError},
        {CheckSourceRule, "source", 1, kErrorGeneratorInput},
        {CheckSingleInputRule, "single", 0, kNoError},
        {CheckSingleInputRule, "single", 1, kNoError},
        {CheckSingleInputRule, "single", 2, kErrorInputCount},
        {CheckExactlyOneInputRule, "exactly one", 0, kErrorInputCount},
        {CheckExactlyOneInputRule, "exactly one", 1, kNoError},
        {CheckExactlyOneInputRule, "exactly one", 4, kErrorInputCount},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " rule, inputs " + std::to_string(c.inputs));
        // errorCode is shared state. The row before a passing one may have set it, as "exactly
        // one" with 0 inputs does just before the row with 1.
        ClearError();
        const WiredBlock block(c.inputs);
        EXPECT_EQ(c.rule(block), c.error == kNoError);
        EXPECT_EQ(errorCode, c.error);
    }
}

TEST_F(BasicBlockCheck, ParameterRules) {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    const struct {
        double timeConstant;
        bool passes;
    } timeConstants[] = {{1.0, true}, {1e-300, true}, {0.0, false}, {-0.0, false}, {-2.0, false}, {kNaN, false}};
    // Any value above zero passes, however small, as 1e-300 shows. NaN compares false with
    // everything, so a rule that only rejected values <= 0 would let it through.
    for (const auto& c : timeConstants) {
        SCOPED_TRACE(c.timeConstant);
        ClearError();
        EXPECT_EQ(CheckTimeConstant(c.timeConstant), c.passes);
        EXPECT_EQ(errorCode, c.passes ? kNoError : kErrorTimeConstant);
    }
    // The last row above, NaN, leaves kErrorTimeConstant behind, which would spoil the kNoError
    // check that follows.
    ClearError();
    EXPECT_TRUE(CheckParameter(true));
    EXPECT_EQ(errorCode, kNoError);
    EXPECT_FALSE(CheckParameter(false));
    EXPECT_EQ(errorCode, kErrorBadParameter);
}

// The sides are connected in reverse order of preference, and each new one has to take over from
// the last. That pins the order top, left, bottom, right.
TEST_F(BasicBlockCheck, FirstInputFollowsTheSideOrder) {
    WiredBlock block(0);
    EXPECT_EQ(FirstInput(block), nullptr);
    WiredBlock right(0), bottom(0), left(0);
    block.inputs[kRight] = &right;
    EXPECT_EQ(FirstInput(block), &right);
    block.inputs[kBottom] = &bottom;
    EXPECT_EQ(FirstInput(block), &bottom);
    block.inputs[kLeft] = &left;
    EXPECT_EQ(FirstInput(block), &left);
    // Reusing `right` is enough here: the answer so far was &left, so a change to &right can only
    // come from the top side.
    block.inputs[kTop] = &right;
    EXPECT_EQ(FirstInput(block), &right);
}

}  // namespace
}  // namespace mivo::blocktest

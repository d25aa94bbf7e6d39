// The structure switches: which side of the threshold passes, what a missing input does, the stepped
// flag they pass on and their wiring rule, alone and in a compiled schema.
#include "block_test_support.h"

#include "blocks/structure_switches.h"
#include "model/compiler.h"
#include "model/error_state.h"
#include "model/part_registry.h"
#include "support/schema_drawing.h"

#include <gtest/gtest.h>

#include <optional>

namespace mivo::blocktest {
namespace {

using StructureSwitchTest = BlockLibraryTest;

// Puts codes 35 and 36 through the same case tables, so that every row states what both must do
// with one control value. Single blocks are wired by hand: a pointer to a held source goes into an
// input slot, and Tick then works out output and stepped from what the source holds. The last test
// repeats the decision through drawing, compiling, resetting and ticking a whole schema.
constexpr TypeCode kSwitchOn = 35;
constexpr TypeCode kSwitchOff = 36;

// The code must create a ParamBlock, because the threshold is written to params[0] through the
// cast pointer. release() hands the ownership over to the returned pointer.
std::unique_ptr<ParamBlock> MakeSwitch(TypeCode code, double threshold) {
    auto block = std::unique_ptr<ParamBlock>(dynamic_cast<ParamBlock*>(CreatePart(code).release()));
    block->params[0] = threshold;
    return block;
}

TEST_F(StructureSwitchTest, ThresholdDecidesWhichSwitchPasses) {
    const struct {
        double threshold;
        std::optional<double> control;  // empty: no control input
        bool onPasses, offPasses;
    } cases[] = {
        {0, 0, false, true},     {0, 1e-300, true, false}, {0, -1, false, true},    {0, 5, true, false},
        {2.5, 2.5, false, true}, {2.5, 2.6, true, false},  {-1, -1.5, false, true}, {0, std::nullopt, false, false},
    };
    for (const auto& c : cases) {
        for (TypeCode code : {kSwitchOn, kSwitchOff}) {
            SCOPED_TRACE(::testing::Message() << "code " << code << ", threshold " << c.threshold << ", control "
                                              << (c.control ? std::to_string(*c.control) : "none"));
            HeldSource signal, control;
            auto block = MakeSwitch(code, c.threshold);
            // Both values differ from what a blocked switch gives, 0 and 1, so a passed signal
            // can't be mistaken for a blocked one.
            signal.output = -4;
            signal.stepped = 0;
            block->inputs[kLeft] = &signal;
            if (c.control) {
                control.output = *c.control;
                block->inputs[kBottom] = &control;
            }
            block->Reset();
            block->Tick();
            const bool passes = code == kSwitchOn ? c.onPasses : c.offPasses;
            EXPECT_EQ(block->output, passes ? -4 : 0);
            EXPECT_EQ(block->stepped, passes ? 0 : 1);
        }
    }
}

TEST_F(StructureSwitchTest, PassingNeedsASignalAndDecidesAnewEachStep) {
    HeldSource signal, control;
    StructureSwitchOff block;
    block.inputs[kBottom] = &control;
    // Stale values that the tick must overwrite: with no signal the output falls to 0 and stepped
    // rises to 1.
    block.output = 3;
    block.stepped = 0;
    block.Tick();
    EXPECT_EQ(block.output, 0) << "no signal";
    EXPECT_EQ(block.stepped, 1);

    block.inputs[kLeft] = &signal;
    // Alternates passing and blocking on one block without a Reset between. The signal changes
    // from 2 to 7 while blocked, so the third step would show a held 2.
    const struct { double control, signal, output; } steps[] = {{0, 2, 2}, {1, 2, 0}, {-1, 7, 7}, {0.5, 7, 0}};
    for (const auto& s : steps) {
        control.output = s.control;
        signal.output = s.signal;
        block.Tick();
        EXPECT_EQ(block.output, s.output) << "control " << s.control;
    }
}

TEST_F(StructureSwitchTest, InputsOnlyOnTheLeftAndAtTheBottom) {
    const struct {
        std::vector<int> sides;
        int error;
    } cases[] = {
        {{kLeft, kBottom}, kNoError},
        {{kLeft}, kNoError},
        {{kBottom}, kNoError},
        {{}, kNoError},
        {{kTop}, 20},
        {{kRight}, 20},
        {{kLeft, kBottom, kTop}, 20},
    };
    for (TypeCode code : {kSwitchOn, kSwitchOff}) {
        for (const auto& c : cases) {
            // errorCode is shared by all cases, so a 20 left by the one before must not be read as
            // this one's.
            ClearError();
            HeldSource source;
            auto block = MakeSwitch(code, 0);
            for (int side : c.sides) block->inputs[static_cast<std::size_t>(side)] = &source;
            block->Check();
            EXPECT_EQ(errorCode, c.error) << "code " << code << ", " << c.sides.size() << " inputs";
        }
    }
}

// A signal of 2 on the left of a switch and a control from a held source below it, compiled: the switch
// at (2, 0) with its output on the right, read by a view point.
TEST_F(StructureSwitchTest, SwitchInACompiledSchemaFollowsItsControl) {
    for (TypeCode code : {kSwitchOn, kSwitchOff}) {
        SCOPED_TRACE(code);
        // The bT cell under the switch joins its bottom input to the held source, which is placed
        // one row below the drawing.
        auto schema = testing::DrawSchema(std::string("0 lR ") + std::to_string(code) + " lR\n. . bT .");
        HeldSource& control = PutHeldSource(*schema, {2, 2});
        testing::MarkPoint(*schema, 0, 3, 0);
        ParamBlockAt(*schema, {0, 0}).params[0] = 2;
        ParamBlockAt(*schema, {2, 0}).params[0] = 0.5;
        ASSERT_TRUE(CompilesForRun(*schema));
        ResetList(*schema);
        const double controls[] = {0, 1, 0.5, 0.75};
        for (int step = 0; step < 4; ++step) {
            control.output = controls[step];
            TickList(*schema, step);
            const bool above = controls[step] > 0.5;
            // The comparison binds before the ?:, so 2 is expected when "above" agrees with the
            // switch being code 35. At 0.5, equal to the threshold, above is false: 35 gives 0 and
            // 36 gives 2.
            EXPECT_EQ(BlockAt(*schema, {2, 0}).output, above == (code == kSwitchOn) ? 2 : 0) << "step " << step;
        }
    }
}

}  // namespace
}  // namespace mivo::blocktest

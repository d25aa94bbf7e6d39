// The static nonlinearities and relays fed input sequences: characteristics at and around their
// thresholds, hysteresis states, the quantizer's ties and range, backlash reversals, and their checks.
#include "link_ticking.h"

#include "model/compiler.h"
#include "model/error_state.h"
#include "model/run.h"
#include "support/schema_drawing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace mivo::blocktest {
namespace {

using Nonlinearity = BlockLibraryTest;

// `inputs` and `outputs` pair up by index, one tick each. For blocks with a state an output also
// depends on the inputs before it, so the entries cannot be reordered.
struct SequenceCase {
    const char* what;
    TypeCode code;
    std::vector<double> params;
    std::vector<double> inputs;
    std::vector<double> outputs;
};

TEST_F(Nonlinearity, OutputsFollowTheCharacteristicsStepByStep) {
    // Thresholds differ in what they include. Type 25 gives its first level at the right threshold
    // itself, yet 0 at the left one; with both at 0, an input of 0 gives 2. Type 26 switches only
    // beyond 0.4 and lets go below 0.4 - 0.1 = 0.3, so 0.35 holds and 0.29 drops to 0. In type 27
    // half a step rounds to 0 and one and a half steps to 2. In type 28 the output stays at 0.2
    // while the input falls from 0.3 to 0.1, then follows 0.1 above it: 0.05 gives 0.15.
    const SequenceCase cases[] = {
        {"dead zone", 20, {0.1}, {-1, -0.1, -0.05, 0, 0.1, 0.3}, {-0.9, 0, 0, 0, 0, 0.2}},
        {"dead zone d = 0 passes through", 20, {0}, {-2, 0, 0.5}, {-2, 0, 0.5}},
        {"limit", 21, {1, -0.5}, {-3, -0.5, 0.2, 1, 7}, {-0.5, -0.5, 0.2, 1, 1}},
        {"limit with equal bounds", 21, {0.5, 0.5}, {-3, 0, 0.5, 9}, {0.5, 0.5, 0.5, 0.5}},
        {"dead zone then limit", 22, {0.1, 1, -0.5}, {-2, -0.3, 0.05, 0.6, 5}, {-0.5, -0.2, 0, 0.5, 1}},
        {"two-position relay: the threshold gives the first level",
         23,
         {2, -3, 0.5},
         {0.4, 0.5, 0.6, -9},
         {-3, 2, 2, -3}},
        {"hysteresis relay starts off below pick-up, even above drop-out",
         24,
         {1, -1, 0.1, -0.1},
         {0, 0.05, 0.1, 0.05, -0.1, -0.05, 0.2},
         {-1, -1, 1, 1, -1, -1, 1}},
        {"three-position relay", 25, {2, -3, 1, -1}, {-1.5, -1, 0, 1, 0.99}, {-3, 0, 0, 2, 0}},
        {"three-position relay with equal thresholds", 25, {2, -3, 0, 0}, {-0.1, 0, 0.1}, {-3, 2, 2}},
        {"three-position hysteresis: zero, then out and back through the widths",
         26,
         {2, 0.1, 0.4, -0.4},
         {0, 0.4, 0.41, 0.35, 0.29, -0.4, -0.41, -0.35, -0.29},
         {0, 0, 2, 2, 0, 0, -2, -2, 0}},
        {"three-position hysteresis: from negative straight to positive in one step",
         26,
         {1, 0.1, 0.4, -0.4},
         {-1, 1, -1},
         {-1, 1, -1}},
        {"quantizer ties go to the even multiple",
         27,
         {0.00390625},
         {0.001953125, 0.005859375, -0.001953125, 0.0039, 1.0},
         {0, 0.0078125, 0, 0.00390625, 1.0}},
        {"backlash on a ramp up and back",
         28,
         {0.1},
         {0, 0.05, 0.1, 0.15, 0.3, 0.25, 0.1, 0.05, 0, 0.1},
         {0, 0, 0, 0.05, 0.2, 0.2, 0.2, 0.15, 0.1, 0.1}},
    };
    for (const SequenceCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto fed = Feed(c.code);
        // Parameters go in before TickSeries, which resets the block and then ticks it, so the
        // whole sequence runs with them.
        for (std::size_t i = 0; i < c.params.size(); ++i) fed->params().params[i] = c.params[i];
        const std::vector<double> got = TickSeries(*fed, 0.01, c.inputs);
        ASSERT_EQ(got.size(), c.outputs.size());
        // The tolerance covers rounding: 0.3 - 0.1 is not exactly the double 0.2.
        for (std::size_t j = 0; j < got.size(); ++j) EXPECT_NEAR(got[j], c.outputs[j], 1e-15) << "step " << j;
    }
}

TEST_F(Nonlinearity, WithoutAnInputTheInputIsZero) {
    // The nonzero rows follow from the defaults at input 0. Type 23 has its threshold at 0, and
    // reaching it gives the first level, 1. Type 24 starts off and 0 is below its pick-up of 0.1,
    // hence -1.
    const struct {
        TypeCode code;
        double expected;
    } cases[] = {{20, 0}, {21, 0}, {23, 1}, {24, -1}, {25, 0}, {26, 0}, {27, 0}, {28, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        auto fed = Feed(c.code, false);
        // The 5 goes to a source that was never connected, so it must not show in the output.
        EXPECT_EQ(TickSeries(*fed, 0.01, {5}), std::vector<double>{c.expected});
    }
}

TEST_F(Nonlinearity, ResetPutsTheStatesBack) {
    auto relay = Feed(26);
    TickSeries(*relay, 0.01, {1});
    // The relay must really have switched, or the 0 after Reset would prove nothing.
    ASSERT_EQ(relay->block().output, 1);
    relay->block().Reset();
    EXPECT_EQ(relay->block().output, 0);
    EXPECT_EQ(TickSeries(*relay, 0.01, {0.2}), std::vector<double>{0});  // the zero position again

    auto twoPosition = Feed(24);
    TickSeries(*twoPosition, 0.01, {1});
    twoPosition->block().Reset();
    // Reset gives 0, which is neither of the relay's levels; -1 appears only with the first tick.
    EXPECT_EQ(twoPosition->block().output, 0);
    // An input of 0 lies between drop-out at -0.1 and pick-up at 0.1, where the output shows the
    // remembered state: a relay still on would give 1.
    EXPECT_EQ(TickSeries(*twoPosition, 0.01, {0}), std::vector<double>{-1});  // off again

    auto backlash = Feed(28);
    TickSeries(*backlash, 0.01, {1});
    backlash->block().Reset();
    EXPECT_EQ(backlash->block().output, 0);
}

TEST_F(Nonlinearity, ThresholdsChangedDuringARunActAtTheNextStep) {
    auto fed = Feed(21);
    TickSeries(*fed, 0.01, {2});
    // The source still holds 2 and there is no Reset, so one more tick has to move the output from
    // the old limit of 1 to 1.5.
    fed->params().params[0] = 1.5;
    fed->block().Tick();
    EXPECT_EQ(fed->block().output, 1.5);
}

TEST_F(Nonlinearity, QuantizerOutsideTheIntegerRangeRaisesAnInvalidOperation) {
    // Divided by the default step, the first two inputs are one above the largest and one below
    // the smallest 32-bit integer. The step is a power of two, so these products are exact.
    for (double x : {2147483648.0 * 0.00390625, -2147483649.0 * 0.00390625, std::nan(""),
                     std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(x);
        auto fed = Feed(27);
        // Puts a known output in place, 128 whole steps, to show that the failing tick does not
        // overwrite it.
        TickSeries(*fed, 0.01, {0.5});
        ClearArithmeticFaults();
        // Set by hand, because TickSeries would reset the block before ticking.
        fed->source.output = x;
        fed->block().Tick();
        EXPECT_TRUE(ArithmeticFaultRaised());
        EXPECT_EQ(fed->block().output, 0.5);  // left as it was
        // The fault flag outlives the block, so it is cleared before the next input.
        ClearArithmeticFaults();
    }
    // The ends of the range still quantize.
    auto fed = Feed(27);
    // With a step of 1 the inputs are themselves the integers being tested.
    fed->params().params[0] = 1;
    ClearArithmeticFaults();
    EXPECT_EQ(TickSeries(*fed, 0.01, {2147483647.0, -2147483648.0}),
              (std::vector<double>{2147483647.0, -2147483648.0}));
    EXPECT_FALSE(ArithmeticFaultRaised());
}

TEST_F(Nonlinearity, ChecksRefuseBadParametersBeforeCountingInputs) {
    // Equal thresholds or limits are accepted and only a reversed order is refused. Zero is
    // allowed for the dead zone but not for the backlash. The smallest accepted values belong to
    // the range: 1e-10 for the width in 26 and 1e-20 in 27. The NaN row needs care, since
    // comparisons such as "left > right" are false for NaN and would let it through.
    const struct {
        TypeCode code;
        std::vector<double> params;
        bool acceptable;
    } cases[] = {
        {20, {-0.1}, false},
        {20, {0}, true},
        {21, {0, 1}, false},
        {21, {0.5, 0.5}, true},
        {22, {-0.1, 1, -1}, false},
        {22, {0.1, -1, 1}, false},
        {22, {0, 1, 1}, true},
        {23, {1, 1, 1e300}, true},
        {24, {1, -1, -0.2, 0.1}, false},
        {24, {1, -1, 0.1, 0.1}, true},
        {25, {1, -1, -1, 1}, false},
        {25, {1, -1, 0, 0}, true},
        {26, {1, 0.1, -1, 1}, false},
        {26, {1, 1e-11, 1, -1}, false},
        {26, {1, 1e-10, 0, 0}, true},
        {26, {1, 0.1, std::nan(""), 0}, false},
        {27, {1e-21}, false},
        {27, {1e-20}, true},
        {28, {0}, false},
        {28, {1e-20}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.code << " params " << ::testing::PrintToString(c.params));
        for (const bool twoInputs : {false, true}) {
            auto schema = testing::DrawSchema("0 lR " + std::to_string(c.code) + " lR", 0, 2);
            for (std::size_t i = 0; i < c.params.size(); ++i) ParamBlockAt(*schema, {2, 2}).params[i] = c.params[i];
            testing::MarkPoint(*schema, 0, 3, 2);
            if (twoInputs) FeedFrom(*schema, {2, 2}, kTop, "0");
            // A bad parameter wins over a wrong input count: {28, {0}} with two inputs reports the
            // parameter, and {28, {1e-20}} with two inputs reports the count.
            const int expected = !c.acceptable ? kErrorBadParameter : twoInputs ? kErrorInputCount : kNoError;
            EXPECT_EQ(CompileForRun(*schema).code, expected) << (twoInputs ? "two inputs" : "one input");
        }
    }
}

}  // namespace
}  // namespace mivo::blocktest

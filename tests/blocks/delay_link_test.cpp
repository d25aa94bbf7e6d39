// The delay link at run time: how many steps it delays, its limits on stored samples, its stepped flag,
// and a buffer it refuses to size.
#include "link_ticking.h"

#include "blocks/delay_link.h"
#include "model/run.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace mivo::blocktest {
namespace {

using DelayRun = BlockLibraryTest;

std::vector<double> Counting(int count) {
    std::vector<double> x;
    for (int j = 1; j <= count; ++j) x.push_back(j);
    return x;
}

TEST_F(DelayRun, DelaysByRoundedStepsPlusOne) {
    const struct {
        double delay, dt;
        std::size_t steps;
    } cases[] = {
        {1, 0.1, 11},  // 1.1 time units
        {0.04, 0.1, 1},
        {1.25, 0.5, 3},  // 2.5 rounds to the even 2
        {1.75, 0.5, 5},  // 3.5 rounds to the even 4
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "T " << c.delay << " dt " << c.dt);
        auto fed = Feed(12);
        fed->params().params = {c.delay, 2, 0, 0};
        const std::vector<double> x = Counting(30);
        const std::vector<double> y = TickSeries(*fed, c.dt, x);
        EXPECT_EQ(dynamic_cast<DelayLink&>(fed->block()).Length(), c.steps);
        for (std::size_t j = 0; j < y.size(); ++j)
            EXPECT_EQ(y[j], j < c.steps ? 0.0 : 2 * x[j - c.steps]) << "step " << j;
    }
}

TEST_F(DelayRun, SamplesAreLimitedAndKeptInSinglePrecision) {
    const double inf = std::numeric_limits<double>::infinity();
    auto fed = Feed(12);
    fed->params().params = {0.04, 1, 0, 0};  // one step
    const std::vector<double> y = TickSeries(*fed, 0.1, {1e40, std::nan(""), -inf, 0.1, 0});
    EXPECT_EQ(y[1], static_cast<float>(1e30));
    EXPECT_EQ(y[2], static_cast<float>(1e30));
    EXPECT_EQ(y[3], static_cast<float>(-1e30));
    EXPECT_EQ(y[4], static_cast<double>(0.1f));
}

TEST_F(DelayRun, CopiesTheSteppedFlagOfItsInput) {
    auto fed = Feed(12);
    for (std::uint8_t flag : {0, 1, 0}) {
        fed->source.stepped = flag;
        TickSeries(*fed, 0.1, {1});
        EXPECT_EQ(fed->block().stepped, flag);
    }
    fed->block().inputs[kLeft] = nullptr;
    fed->block().Tick();
    EXPECT_EQ(fed->block().stepped, 0);  // kept without an input
}

TEST_F(DelayRun, GainIsReadEveryStepAndTheBufferFreedByStop) {
    auto fed = Feed(12);
    fed->params().params = {0.04, 1, 0, 0};
    TickSeries(*fed, 0.1, {5, 5});
    fed->params().params[1] = -3;
    fed->block().Tick();
    EXPECT_EQ(fed->block().output, -15);
    fed->block().Stop();
    EXPECT_EQ(dynamic_cast<DelayLink&>(fed->block()).Length(), 0u);
}

TEST_F(DelayRun, BufferItCannotSizeEndsTheRunAsAnArithmeticFault) {
    // T changed after the check, or a step from outside the schema: Reset sizes no buffer.
    auto fed = Feed(12);
    fed->params().params = {1e9, 1, 0, 0};
    timeStep = 1e-3;
    fed->block().Reset();
    EXPECT_EQ(dynamic_cast<DelayLink&>(fed->block()).Length(), 0u);
    ClearArithmeticFaults();
    fed->block().Tick();
    EXPECT_TRUE(ArithmeticFaultRaised());
    EXPECT_EQ(fed->block().output, 0);
    ClearArithmeticFaults();

    // A tick after Stop meets no buffer either.
    fed->params().params[0] = 1;
    TickSeries(*fed, 0.1, {1});
    fed->block().Stop();
    fed->block().Tick();
    EXPECT_TRUE(ArithmeticFaultRaised());
    ClearArithmeticFaults();
}

TEST(DelaySteps, RangeIsCheckedBeforeConverting) {
    EXPECT_EQ(DelaySteps(1, 0.1), 11u);
    EXPECT_EQ(DelaySteps(0, 0.1), 1u);
    EXPECT_FALSE(DelaySteps(1e300, 1e-300).has_value());
    EXPECT_FALSE(DelaySteps(std::nan(""), 0.1).has_value());
    EXPECT_FALSE(DelaySteps(-1, 0.1).has_value());
    EXPECT_FALSE(DelaySteps(1, 0).has_value());
    EXPECT_EQ(DelaySteps((kMaxDelaySteps - 1) * 0.5, 0.5), static_cast<std::size_t>(kMaxDelaySteps));
    EXPECT_FALSE(DelaySteps(kMaxDelaySteps * 0.5, 0.5).has_value());
}

}  // namespace
}  // namespace mivo::blocktest

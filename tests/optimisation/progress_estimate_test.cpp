// The gauge and the remaining-time text against hand-worked values, with the clock given as numbers.
#include "optimisation/progress_estimate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace mivo {
namespace {

TEST(RemainingSeconds, RoundsUpTheRestOfTheRun) {
    // A quarter done in 10 s: 30 s to go, plus the 999 ms that round up.
    EXPECT_EQ(RemainingSeconds(100, 25, 10000), 30);
    EXPECT_EQ(RemainingSeconds(100, 25, 10001), 31);
    EXPECT_EQ(RemainingSeconds(100, 100, 5000), 0);
}

TEST(RemainingSeconds, NeverDividesByZeroOverflowsOrGoesNegative) {
    EXPECT_TRUE(std::isnan(RemainingSeconds(100, 0, 1000)));  // nothing done yet
    EXPECT_TRUE(std::isnan(RemainingSeconds(100, 10, 0)));    // no time has passed
    EXPECT_TRUE(std::isnan(RemainingSeconds(std::nan(""), 10, 1000)));
    EXPECT_EQ(RemainingSeconds(100, 300, 60000), 0);  // more done than estimated
    EXPECT_EQ(RemainingSeconds(std::numeric_limits<double>::infinity(), 10, 1000),
              std::numeric_limits<double>::infinity());
    EXPECT_GT(RemainingSeconds(1e308, 1e-300, 1e300), 1e6);  // the quotient alone overflows
}

TEST(ProgressEstimate, TextShowsMinutesAndTwoDigitSeconds) {
    ProgressEstimate estimate;
    EXPECT_EQ(estimate.timeText(), "-- мин -- сек");
    estimate.BeginEvaluation();
    estimate.Update(100, 20, 30500);  // a fifth in 30.5 s: 122 s to go, 122.999 truncated
    EXPECT_EQ(estimate.timeText(), "2 мин 02 сек");
    EXPECT_EQ(estimate.gauge(), 200);
    EXPECT_EQ(estimate.percent(), 20);
    estimate.BeginEvaluation();
    estimate.Update(4, 1, 41667);  // 3 * 41.667 s = 125.001 s, and 0.999 more: 126
    EXPECT_EQ(estimate.timeText(), "2 мин 06 сек");
    estimate.BeginEvaluation();
    estimate.Update(4, 1, 41666);  // 124.998 s and 0.999 more: 125
    EXPECT_EQ(estimate.timeText(), "2 мин 05 сек");
}

TEST(ProgressEstimate, EstimatesBeyondAMillionSecondsGiveUp) {
    ProgressEstimate estimate;
    estimate.BeginEvaluation();
    estimate.Update(1e9, 1, 1000);
    EXPECT_EQ(estimate.timeText(), "До вечера не управлюсь!");
}

TEST(ProgressEstimate, NoElapsedTimeKeepsTheText) {
    ProgressEstimate estimate;
    estimate.BeginEvaluation();
    estimate.Update(100, 50, 0);
    EXPECT_EQ(estimate.timeText(), "-- мин -- сек");
    EXPECT_EQ(estimate.gauge(), 500);
}

// Within an evaluation the shown time follows the estimate only when it grows, or falls by more than two
// seconds; minutes and seconds always come from the same estimate.
TEST(ProgressEstimate, SmallFallsAreHeldWithinAnEvaluation) {
    ProgressEstimate estimate;
    estimate.BeginEvaluation();
    auto updateTo = [&](double seconds) { estimate.Update(2, 1, (seconds - 0.5) * 1000); };  // r = seconds
    updateTo(120);
    EXPECT_EQ(estimate.timeText(), "2 мин 00 сек");
    updateTo(119);
    EXPECT_EQ(estimate.timeText(), "2 мин 00 сек");
    updateTo(118);
    EXPECT_EQ(estimate.timeText(), "2 мин 00 сек");
    updateTo(117);
    EXPECT_EQ(estimate.timeText(), "1 мин 57 сек");
    updateTo(118);
    EXPECT_EQ(estimate.timeText(), "1 мин 58 сек");
    estimate.BeginEvaluation();
    updateTo(117);
    EXPECT_EQ(estimate.timeText(), "1 мин 57 сек");
}

TEST(ProgressEstimate, GaugeStaysInItsRange) {
    ProgressEstimate estimate;
    estimate.Update(10, 25, 1000);
    EXPECT_EQ(estimate.gauge(), 1000);
    estimate.Update(std::numeric_limits<double>::infinity(), 25, 1000);
    EXPECT_EQ(estimate.gauge(), 0);
    estimate.Update(0, 25, 1000);
    EXPECT_EQ(estimate.gauge(), 0);
}

}  // namespace
}  // namespace mivo

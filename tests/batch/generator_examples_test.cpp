// mivo-batch run on the sample projects with generators and structure switches: the curves they are
// meant to show, against their closed forms.
#include "example_runs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace mivo::batch {
namespace {

// Recorded samples are single precision.
constexpr double kRecorded = 1e-6;

TEST(GeneratorExamples, ThresholdSwitchChangesTheStructureWhenTheRampPassesZero) {
    const auto columns = RunExampleColumns("threshold_switch.mv");
    ASSERT_EQ(columns.size(), 4u);
    const std::vector<double>& t = columns[0];
    ASSERT_EQ(t.size(), 256u);  // 4 s at 1/64
    for (std::size_t j = 0; j < t.size(); ++j) {
        SCOPED_TRACE(t[j]);
        const double ramp = t[j] / 2 - 1;
        const bool switched = ramp > 0;  // at the threshold itself the switch-on block still blocks
        const double harmonic = std::sin(2 * std::numbers::pi * t[j]);
        EXPECT_NEAR(columns[1][j], ramp, kRecorded);
        EXPECT_NEAR(columns[2][j], switched ? harmonic : 0.0, kRecorded);
        EXPECT_NEAR(columns[3][j], switched ? harmonic : 0.5, kRecorded);
    }
    EXPECT_EQ(t[128], 2.0);
    EXPECT_EQ(columns[3][128], 0.5);
}

TEST(GeneratorExamples, PiLoopFollowsTheMeanderAsAFirstOrderLag) {
    const auto columns = RunExampleColumns("pi_loop_meander.mv");
    ASSERT_EQ(columns.size(), 4u);
    const std::vector<double>& t = columns[0];
    ASSERT_EQ(t.size(), 1000u);
    // 2 / (s + 2) driven by -1 on [0, 2.5), +1 on [2.5, 5), ...: in each half period the output moves
    // from where it was toward the level with time constant 0.5.
    constexpr double kHalfPeriod = 2.5;
    double start = 0.0;  // the output where the current half period began
    int half = 0;
    double worst = 0.0;
    const auto level = [](int n) { return n % 2 ? 1.0 : -1.0; };
    for (std::size_t j = 0; j < t.size(); ++j) {
        const int k = static_cast<int>(std::floor(t[j] / kHalfPeriod + 1e-9));
        while (half < k) {
            start = level(half) + (start - level(half)) * std::exp(-2 * kHalfPeriod);
            ++half;
        }
        const double expected = level(k) + (start - level(k)) * std::exp(-2 * (t[j] - k * kHalfPeriod));
        EXPECT_EQ(columns[2][j], level(k)) << t[j];
        EXPECT_NEAR(columns[3][j], columns[2][j] - columns[1][j], kRecorded) << t[j];
        worst = std::max(worst, std::abs(columns[1][j] - expected));
    }
    // The loop's discretisation at dt = 0.01 stays this close (0.0104 at worst, just after a switch).
    EXPECT_LT(worst, 0.015);
}

}  // namespace
}  // namespace mivo::batch

// mivo-batch run on the sample projects with dynamic links and relays: the responses they are meant to show.
#include "example_runs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace mivo::batch {
namespace {

TEST(LinkExamples, FirstOrderLoopSettlesAtFourFifthsOfTheSetPoint) {
    const auto columns = RunExampleColumns("first_order_loop.mv");
    ASSERT_EQ(columns.size(), 3u);
    const std::vector<double>& t = columns[0];
    const std::vector<double>& output = columns[1];
    ASSERT_EQ(t.size(), 200u);
    // 4 / (s + 5) in closed loop: 0.8 (1 - exp(-5 t)), within what a step of 0.01 allows.
    for (std::size_t j = 0; j < t.size(); ++j) EXPECT_NEAR(output[j], 0.8 * (1 - std::exp(-5 * t[j])), 0.01) << t[j];
    EXPECT_EQ(columns[2].front(), 1.0);  // the error before the plant has moved
    EXPECT_NEAR(columns[2].back(), 0.2, 1e-3);
}

TEST(LinkExamples, OscillatoryStepOvershootsAsItsDampingSays) {
    const auto columns = RunExampleColumns("oscillatory_step.mv");
    ASSERT_EQ(columns.size(), 2u);
    const std::vector<double>& t = columns[0];
    EXPECT_DOUBLE_EQ(t[1], 0.1 / 20);  // the automatic step
    std::size_t peak = 0;
    for (std::size_t j = 0; j < t.size(); ++j)
        if (columns[1][j] > columns[1][peak]) peak = j;
    // T = 0.1, xi = 0.2: the peak 1 + exp(-pi xi / sqrt(1 - xi^2)) = 1.527 at pi T / sqrt(1 - xi^2) = 0.32.
    EXPECT_NEAR(columns[1][peak], 1.527, 0.01);
    EXPECT_NEAR(t[peak], 0.3206, 0.02);
    EXPECT_NEAR(columns[1].back(), 1.0, 0.03);
}

TEST(LinkExamples, RelayLoopSettlesIntoAnOscillationAboutTheSetPoint) {
    const auto columns = RunExampleColumns("relay_oscillation.mv");
    ASSERT_EQ(columns.size(), 3u);
    const std::vector<double>& t = columns[0];
    double low = 1, high = 0;
    int switches = 0;
    for (std::size_t j = 1; j < t.size(); ++j) {
        if (t[j] < 5) continue;
        low = std::min(low, columns[1][j]);
        high = std::max(high, columns[1][j]);
        if (columns[2][j] != columns[2][j - 1]) ++switches;
        EXPECT_TRUE(columns[2][j] == 1 || columns[2][j] == -1);
    }
    // Between the switching points 0.5 -+ 0.1, overshooting them by at most a step's movement.
    EXPECT_NEAR(low, 0.4, 0.02);
    EXPECT_NEAR(high, 0.6, 0.02);
    EXPECT_GT(switches, 20);  // still switching in the second half
}

}  // namespace
}  // namespace mivo::batch

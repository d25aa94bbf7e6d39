// The reference case: an integral controller Ki/s around 1/(s+1)^2 in unity feedback, whose integral of
// the squared error is least at Ki = 2/3 (2.25 over an infinite horizon), against SciPy's values on the
// same finite horizon (fixtures/integral_loop.txt, written by fixtures/make_integral_loop.py).
#include "model/compiler.h"
#include "model/run_state.h"
#include "optimisation/optimisation_run.h"
#include "optimisation/optimisation_state.h"
#include "test_links.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace mivo {
namespace {

struct LoopReference {
    double horizon = 0.0;
    std::vector<std::pair<double, double>> criterion;  // Ki, J
    double bestKi = 0.0, bestJ = 0.0;
};

LoopReference ReadReference() {
    LoopReference ref;
    std::ifstream in("fixtures/integral_loop.txt");
    EXPECT_TRUE(in) << "fixtures/integral_loop.txt is missing";
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string key;
        double a = 0.0, b = 0.0;
        words >> key >> a;
        if (key == "horizon") ref.horizon = a;
        else if (words >> b; key == "criterion") ref.criterion.emplace_back(a, b);
        else if (key == "optimum") ref.bestKi = a, ref.bestJ = b;
    }
    return ref;
}

// The simulation's discretisation (Euler lags, the one-step delay the feedback loop adds) moves J by
// less than 3 dt relative to the continuous value over this range of Ki.
constexpr double kStep = 0.001;

class IntegralLoopTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { testing::InstallTestLinks(); }
    void SetUp() override {
        ref = ReadReference();
        ASSERT_GT(ref.horizon, 0.0);
        loop = testing::IntegralLoop(1.0, kStep);
        ASSERT_FALSE(CompileForRun(*loop));
        endTime = ref.horizon;
        optimisationSettings = {};
        optimisationSettings.criterion = kSquaredError;
        errorPoint = 0;
        networkMode = 0;
        optItems[0] = {kLinearRange, &testing::IntegratorGain(*loop), 0.1, 1.9};
        optItemCount = 1;
    }
    void TearDown() override {
        endTime = 10.0;
        optItems[0] = {};
        optItemCount = 0;
        optimisationSettings = {};
    }

    OptimisationOutcome Run(int method) {
        optimisationSettings.method = method;
        RunMonitor monitor;
        return RunOptimisation(*loop, monitor);
    }

    LoopReference ref;
    std::unique_ptr<Schema> loop;
};

TEST_F(IntegralLoopTest, CriterionFollowsTheContinuousIntegral) {
    RunMonitor monitor;
    SimulationCriterion criterion(*loop, optimisationSettings, {loop->viewPoints[0].block, nullptr}, ref.horizon, 1.0,
                                  monitor);
    for (auto [ki, expected] : ref.criterion) {
        testing::IntegratorGain(*loop) = ki;
        EXPECT_NEAR(criterion.Evaluate(), expected, 3 * kStep * expected) << "Ki = " << ki;
    }
}

TEST_F(IntegralLoopTest, ProbeEndsExactlyOnTheGridPointNearestTheOptimum) {
    // Passes on [0.1, 1.9]: spacing 0.45 (best 0.55), 0.225 on [0.1, 1] (best 0.775), 0.1125 on [0.55, 1].
    const OptimisationOutcome outcome = Run(kUniformProbe);
    ASSERT_TRUE(outcome.found);
    EXPECT_NEAR(testing::IntegratorGain(*loop), 0.6625, 1e-12);
    EXPECT_NEAR(outcome.spacing[0], 0.1125, 1e-12);
    EXPECT_EQ(outcome.evaluations, 15);
}

TEST_F(IntegralLoopTest, EveryMethodLandsWithinItsOwnSpacingOfTheOptimum) {
    for (int method : {kUniformProbe, kCoordinateDescent, kGradientDescent}) {
        testing::IntegratorGain(*loop) = 1.0;
        const OptimisationOutcome outcome = Run(method);
        ASSERT_TRUE(outcome.refusal.empty()) << outcome.refusal;
        ASSERT_TRUE(outcome.found);
        ASSERT_EQ(outcome.spacing.size(), 1u);
        const double ki = testing::IntegratorGain(*loop);
        // Gradient descent resolves no finer than its forward difference of 0.001, whatever its last step.
        const double resolution = method == kGradientDescent ? std::max(outcome.spacing[0], 0.001) : outcome.spacing[0];
        EXPECT_LE(std::fabs(ki - ref.bestKi), resolution) << "method " << method << " Ki = " << ki;
        EXPECT_NEAR(outcome.criterion, ref.bestJ, 3 * kStep * ref.bestJ) << "method " << method;
    }
}

}  // namespace
}  // namespace mivo

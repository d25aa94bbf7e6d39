// The criterion measured by simulation against hand integrals of known signals, the 1e30 rule for
// divergence and arithmetic faults, and the progress reports every 501 steps with cancel.
#include "optimisation/simulation_criterion.h"

#include "model/compiler.h"
#include "model/part.h"
#include "model/run_state.h"
#include "optimisation/optimisation_state.h"
#include "support/schema_drawing.h"
#include "test_links.h"

#include <gtest/gtest.h>

#include <vector>

namespace mivo {
namespace {

class SimulationCriterionTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { testing::InstallTestLinks(); }
    void SetUp() override {
        evaluationCount = 0;
        cancelRequested = 0;
        runStartTicks = 0.0;
        monitor.clock = [] { return 0.0; };
    }
    void TearDown() override { cancelRequested = 0; }

    // Compiles `drawing` with error point A at (col, row) and evaluates once.
    double Evaluate(std::string_view drawing, int col, int row, double horizon, double step, double estimate = 1.0) {
        schema = testing::DrawSchema(drawing);
        testing::MarkPoint(*schema, 0, col, row);
        schema->step = step;
        schema->autoStep = 0;
        for (auto& [cell, value] : constants)
            dynamic_cast<ParamBlock&>(*schema->At(cell.first, cell.second)).params[0] = value;
        EXPECT_FALSE(CompileForRun(*schema));
        SimulationCriterion criterion(*schema, settings, {schema->viewPoints[0].block, nullptr}, horizon, estimate,
                                      monitor);
        return criterion.Evaluate();
    }

    std::vector<std::pair<std::pair<int, int>, double>> constants;
    OptimisationSettings settings;
    RunMonitor monitor;
    std::unique_ptr<Schema> schema;
};

// A constant error c = 0.5 over ten steps of 0.1. The first step's difference quotient is c / dt (the
// previous errors start at 0); with criterion 2 the second step's third term is the quotient of the two
// errors before it, c / dt again.
TEST_F(SimulationCriterionTest, ConstantErrorGivesTheHandSums) {
    struct Case {
        int criterion;
        double expected;
    } cases[] = {
        {kSquaredError, 10 * 0.25 * 0.1},
        // weights 3, 1: g = 1.5 + 5 once, then 1.5
        {kWithFirstDerivative, 6.5 * 6.5 * 0.1 + 9 * 1.5 * 1.5 * 0.1},
        // weights 1, 2, 3: g = 0.5 + 10, then 0.5 + 15, then 0.5
        {kWithSecondDerivative, 10.5 * 10.5 * 0.1 + 15.5 * 15.5 * 0.1 + 8 * 0.25 * 0.1},
    };
    settings.weights1 = {3, 1};
    settings.weights2 = {1, 2, 3};
    constants = {{{0, 0}, 0.5}};
    for (const Case& c : cases) {
        settings.criterion = c.criterion;
        EXPECT_NEAR(Evaluate("0 lR", 1, 0, 1.0, 0.1), c.expected, 1e-12) << "criterion " << c.criterion;
    }
    EXPECT_EQ(evaluationCount, 3);
}

// The trapezoid integral of a unit step is (j - 1/2) dt after step j: the sum of e^2 dt is the midpoint
// rule for the integral of t^2, H^3 / 3 - H dt^2 / 12 exactly.
TEST_F(SimulationCriterionTest, RampErrorGivesTheMidpointIntegralOfTSquared) {
    settings.criterion = kSquaredError;
    const double H = 2.0, dt = 0.01;
    EXPECT_NEAR(Evaluate("0 lR 7 lR", 3, 0, H, dt), H * H * H / 3 - H * dt * dt / 12, 1e-11);
}

TEST_F(SimulationCriterionTest, DivergenceAndArithmeticFaultsCount1e30) {
    settings.criterion = kSquaredError;
    constants = {{{0, 0}, 2e8}};
    EXPECT_EQ(Evaluate("0 lR", 1, 0, 1.0, 0.1), kFailedCriterion);
    // The error itself is 1, but a product on another branch overflows at every step.
    constants = {{{0, 0}, 1e200}, {{0, 1}, 1e200}, {{0, 2}, 1.0}};
    EXPECT_EQ(Evaluate("0 lR 34 lR\n"
                       "0 lR lT .\n"
                       "0 lR . .",
                       1, 2, 1.0, 0.1),
              kFailedCriterion);
    // An error of exactly the limit still counts.
    constants = {{{0, 0}, 1e8}};
    EXPECT_NEAR(Evaluate("0 lR", 1, 0, 1.0, 0.1), 1e16, 1e4);
}

TEST_F(SimulationCriterionTest, ReportsEvery501StepsAndAtTheEnd) {
    settings.criterion = kSquaredError;
    std::vector<int> percents;
    monitor.progress = [&](int percent) {
        percents.push_back(percent);
        timeStep = 99.0;  // the display's own code may change the shared run state
        return true;
    };
    // 3200 steps: reports after steps 501, 1002, 1503, 2004, 2505, 3006 and at the end.
    Evaluate("0 lR", 1, 0, 0.32, 1e-4);
    EXPECT_EQ(percents, (std::vector<int>{16, 31, 47, 63, 78, 94, 100}));
    EXPECT_EQ(timeStep, 1e-4);
    EXPECT_NEAR(modelTime, 0.32, 1e-12);
}

TEST_F(SimulationCriterionTest, CancelEndsTheEvaluationAtTheNextReport) {
    settings.criterion = kSquaredError;
    int calls = 0;
    monitor.progress = [&](int) { return ++calls > 1; };
    constants = {{{0, 0}, 1.0}};
    const double J = Evaluate("0 lR", 1, 0, 0.3, 1e-4);
    EXPECT_EQ(cancelRequested, 1);
    EXPECT_NEAR(J, 501 * 1e-4, 1e-12);  // the partial sum, which no method uses
    EXPECT_EQ(calls, 2);                // the report at step 501 and the one ending the evaluation
    EXPECT_EQ(evaluationCount, 1);
}

}  // namespace
}  // namespace mivo

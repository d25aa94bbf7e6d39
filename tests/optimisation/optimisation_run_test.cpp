// Whole runs over the program-wide table: what is refused before anything changes, the point a run
// leaves, cancellation and the listing of marked parameters.
#include "optimisation/optimisation_run.h"

#include "model/compiler.h"
#include "model/run_state.h"
#include "optimisation/marked_parameters.h"
#include "optimisation/optimisation_state.h"
#include "optimisation/run_rules.h"
#include "support/schema_drawing.h"
#include "test_links.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace mivo {
namespace {

class OptimisationRunTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { testing::InstallTestLinks(); }
    void SetUp() override {
        loop = testing::IntegralLoop(1.0, 0.01);
        ASSERT_FALSE(CompileForRun(*loop));
        endTime = 20.0;
        optimisationSettings = {};
        optimisationSettings.criterion = kSquaredError;
        errorPoint = 0;
        networkMode = 0;
        optItems[0] = {kLinearRange, &testing::IntegratorGain(*loop), 0.1, 1.9};
        optItemCount = 1;
        monitor.clock = [] { return 0.0; };
    }
    void TearDown() override {
        endTime = 10.0;
        optItems.fill({});
        optItemCount = 0;
        optimisationSettings = {};
        errorPoint = 0;
    }

    OptimisationOutcome Run() { return RunOptimisation(*loop, monitor); }
    double Ki() { return testing::IntegratorGain(*loop); }

    std::unique_ptr<Schema> loop;
    RunMonitor monitor;
};

TEST_F(OptimisationRunTest, RefusesWhatCannotRunAndChangesNothing) {
    struct Case {
        const char* what;
        std::function<void()> spoil;
        const char* message;
    } cases[] = {
        {"no parameters", [] { optItemCount = 0; }, "Оптимизируемых параметров не найдено"},
        {"log range from 0",
         [] {
             optItems[0] = {kLogRange, optItems[0].target, 0.0, 2.0};
         },
         "логарифмического"},
        {"log range below 0",
         [] {
             optItems[0] = {kLogRange, optItems[0].target, -1.0, 2.0};
         },
         "логарифмического"},
        {"reversed range", [] { optItems[0].lower = 3.0; }, "Недопустимое значение"},
        {"infinite width", [] { optItems[0].lower = -1e308, optItems[0].upper = 1e308; }, "Недопустимое значение"},
        {"value not a number", [] { *optItems[0].target = std::nan(""); }, "не является числом"},
        {"probe of 2 points", [] { optimisationSettings.method = kUniformProbe, optimisationSettings.ZondCount = 2; },
         "Параметры оптимизации"},
        {"step above horizon", [] { endTime = 0.005; }, "Шаг расчета"},
        {"error point not marked", [] { errorPoint = 5; }, "Точка ошибки"},
        {"error point out of range", [] { errorPoint = 12; }, "Точка ошибки"},
    };
    for (const Case& c : cases) {
        SetUp();
        const double before = Ki();
        c.spoil();
        const double spoilt = *optItems[0].target;
        const OptimisationOutcome outcome = Run();
        EXPECT_NE(outcome.refusal.find(c.message), std::string::npos) << c.what << ": " << outcome.refusal;
        EXPECT_EQ(outcome.evaluations, 0) << c.what;
        if (!std::isnan(spoilt)) {
            EXPECT_EQ(Ki(), before) << c.what;
        }
    }
}

// Whatever the method, the criterion reported is the one of the parameters left, evaluated afresh.
TEST_F(OptimisationRunTest, LeavesThePointReachedWithItsCriterion) {
    for (int method : {kUniformProbe, kCoordinateDescent, kGradientDescent}) {
        testing::IntegratorGain(*loop) = 1.7;
        optimisationSettings.method = method;
        optimisationSettings.GradDownIters = 10;  // gradient descent stopped far from the optimum
        const OptimisationOutcome outcome = Run();
        ASSERT_TRUE(outcome.found) << method;
        RunMonitor quiet;
        SimulationCriterion again(*loop, optimisationSettings, {loop->viewPoints[0].block, nullptr}, endTime, 1.0,
                                  quiet);
        EXPECT_EQ(again.Evaluate(), outcome.criterion) << "method " << method;
    }
}

TEST_F(OptimisationRunTest, NoSuccessfulEvaluationGivesTheStartingValuesBack) {
    // Any gain makes the error 1e9 at once: every evaluation diverges.
    auto schema = testing::DrawSchema("0 lR 6 lR");
    testing::MarkPoint(*schema, 0, 3, 0);
    dynamic_cast<ParamBlock&>(*schema->At(0, 0)).params[0] = 1e9;
    schema->step = 0.1;
    schema->autoStep = 0;
    ASSERT_FALSE(CompileForRun(*schema));
    double& gain = dynamic_cast<ParamBlock&>(*schema->At(2, 0)).params[0];
    gain = 3.0;
    for (int method : {kUniformProbe, kCoordinateDescent, kGradientDescent}) {
        optItems[0] = {kLogRange, &gain, 0.5, 20.0};
        optimisationSettings.method = method;
        const OptimisationOutcome outcome = RunOptimisation(*schema, monitor);
        EXPECT_TRUE(outcome.refusal.empty());
        EXPECT_FALSE(outcome.found);
        EXPECT_EQ(outcome.criterion, kFailedCriterion);
        EXPECT_EQ(gain, 3.0) << "method " << method;
    }
}

TEST_F(OptimisationRunTest, CancelLeavesTheBestPointMetSoFar) {
    // 2000 steps per evaluation: three reports inside each and one at its end.
    int reports = 0;
    monitor.progress = [&](int) { return ++reports < 4 * 3 + 2; };  // cancelled inside the fourth evaluation
    optimisationSettings.method = kUniformProbe;
    const OptimisationOutcome outcome = Run();
    EXPECT_TRUE(outcome.cancelled);
    EXPECT_EQ(outcome.evaluations, 4);
    EXPECT_NEAR(Ki(), 0.55, 1e-12);  // the best of 0.1, 0.55 and 1.0
    EXPECT_EQ(cancelRequested, 1);
}

// The optimum Ki = 0.667 lies above the range: gradient descent meets its best value at the difference
// probe past the bound, but the run leaves the parameter on the bound, with the criterion measured there.
TEST_F(OptimisationRunTest, GradientDescentEndsWithinTheRange) {
    for (unsigned char rangeType : {kLinearRange, kLogRange}) {
        testing::IntegratorGain(*loop) = 0.3;
        optItems[0] = {rangeType, &testing::IntegratorGain(*loop), 0.1, 0.5};
        optimisationSettings.method = kGradientDescent;
        optimisationSettings.GradDownIters = 30;
        const OptimisationOutcome outcome = Run();
        ASSERT_TRUE(outcome.found);
        EXPECT_EQ(Ki(), 0.5) << int{rangeType};
        RunMonitor quiet;
        SimulationCriterion again(*loop, optimisationSettings, {loop->viewPoints[0].block, nullptr}, endTime, 1.0,
                                  quiet);
        EXPECT_EQ(again.Evaluate(), outcome.criterion) << int{rangeType};
    }
}

// Cancelled inside the fourth point (1.45) of the first search on [0.1, 1.9]: the coordinate goes to the
// middle of the interval, not to the best point met (0.55).
TEST_F(OptimisationRunTest, CancelledCoordinateDescentLeavesTheIntervalMiddle) {
    int reports = 0;
    monitor.progress = [&](int) { return ++reports < 4 * 3 + 2; };
    optimisationSettings.method = kCoordinateDescent;
    const OptimisationOutcome outcome = Run();
    EXPECT_TRUE(outcome.cancelled);
    EXPECT_TRUE(outcome.found);
    EXPECT_EQ(Ki(), 1.0);
    EXPECT_EQ(outcome.criterion, kFailedCriterion);  // no evaluation completed at the middle
}

TEST_F(OptimisationRunTest, CancelBeforeAnyCompleteEvaluationChangesNothing) {
    monitor.progress = [](int) { return false; };
    for (int method : {kUniformProbe, kCoordinateDescent, kGradientDescent}) {
        testing::IntegratorGain(*loop) = 1.3;
        optimisationSettings.method = method;
        const OptimisationOutcome outcome = Run();
        EXPECT_TRUE(outcome.cancelled);
        EXPECT_FALSE(outcome.found);
        EXPECT_EQ(Ki(), 1.3) << "method " << method;
    }
}

TEST_F(OptimisationRunTest, MarkedParametersAreListedInEvaluationOrder) {
    auto& integrator = dynamic_cast<ParamBlock&>(*loop->At(4, 0));
    auto& lag = dynamic_cast<ParamBlock&>(*loop->At(8, 0));
    integrator.optMask = 0b01;
    lag.optMask = 0b1110;  // bit 3 is beyond the lag's three parameters
    const std::vector<MarkedParameter> marked = ListMarkedParameters(*loop);
    ASSERT_EQ(marked.size(), 3u);
    EXPECT_EQ(marked[0].block, &integrator);
    EXPECT_EQ(marked[0].index, 0);
    EXPECT_EQ(marked[1].block, &lag);
    EXPECT_EQ(marked[1].index, 1);
    EXPECT_EQ(marked[2].index, 2);
    optItems[2].lower = 7.0;
    FillOptItems(marked);
    EXPECT_EQ(optItemCount, 3);
    EXPECT_EQ(optItems[1].target, &lag.params[1]);
    EXPECT_EQ(optItems[2].lower, 7.0);  // ranges stay with their positions
}

TEST(RunRules, HorizonStepAndInitialStep) {
    EXPECT_TRUE(CheckHorizon(1e-10).empty());
    EXPECT_FALSE(CheckHorizon(0.5e-10).empty());
    EXPECT_FALSE(CheckHorizon(std::nan("")).empty());
    EXPECT_TRUE(CheckStep(2.0, 2.0).empty());  // a step equal to the horizon is accepted
    EXPECT_EQ(CheckStep(2.5, 2.0), "Недопустимое значение параметра!");
    EXPECT_FALSE(CheckStep(0.0, 2.0).empty());

    EXPECT_EQ(ReadInitialStepText("  2.5%"), 2.5);
    EXPECT_EQ(ReadInitialStepText("95%"), 95.0);
    EXPECT_EQ(ReadInitialStepText("0%"), std::nullopt);
    EXPECT_EQ(ReadInitialStepText("96%"), std::nullopt);
    EXPECT_EQ(ReadInitialStepText("  %"), std::nullopt);
    EXPECT_EQ(ReadInitialStepText("1.2.3"), std::nullopt);
    EXPECT_EQ(InitialStepText(5.0), "5%");
}

TEST_F(OptimisationRunTest, AutomaticStepTakesEveryParameterAtItsLowerBound) {
    auto& lag = dynamic_cast<ParamBlock&>(*loop->At(6, 0));
    lag.params[0] = 2.0;  // time constant: MaxStep 0.1 T
    optItems[0] = {kLogRange, &lag.params[0], 0.05, 10.0};
    EXPECT_NEAR(AutoOptimisationStep(*loop), 0.005, 1e-15);
    EXPECT_EQ(lag.params[0], 2.0);
}

}  // namespace
}  // namespace mivo

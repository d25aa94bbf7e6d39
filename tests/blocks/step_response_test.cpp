// Step responses of the linear links and of a closed loop against the exact continuous responses that
// responses/make_responses.py computed with SciPy; the error must shrink as the step is halved.
#include "link_ticking.h"

#include "model/run.h"
#include "model/schema.h"
#include "model/transient_run.h"
#include "support/schema_drawing.h"
#include "support/scripted_user_interface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace mivo::blocktest {
namespace {

using StepResponse = BlockLibraryTest;

// Exact samples y(k h) of one fixture.
struct Response {
    double spacing = 0;
    std::vector<double> y;

    double At(double t) const {
        const double k = std::nearbyint(t / spacing);
        EXPECT_NEAR(k * spacing, t, 1e-9) << "time off the fixture's grid";
        return y.at(static_cast<std::size_t>(k));
    }
    double End() const { return spacing * static_cast<double>(y.size() - 1); }
};

Response ReadResponse(const std::string& name) {
    std::ifstream in("responses/" + name + ".txt");
    EXPECT_TRUE(in) << "responses/" << name << ".txt (run from tests/blocks)";
    Response response;
    std::vector<double> times;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        double t, y;
        fields >> t >> y;
        times.push_back(t);
        response.y.push_back(y);
    }
    if (times.size() > 1) response.spacing = times[1] - times[0];
    return response;
}

// The largest error of a block fed a unit step from t = 0, its output after the tick at j dt taken as
// the response at (j + 1) dt: every scheme here integrates over the step it is ticked at.
double LargestError(TypeCode code, const std::vector<double>& params, double dt, const Response& exact) {
    auto fed = Feed(code);
    for (std::size_t i = 0; i < params.size(); ++i) fed->params().params[i] = params[i];
    const int steps = static_cast<int>(std::nearbyint(exact.End() / dt)) - 1;
    const std::vector<double> y = TickSeries(*fed, dt, std::vector<double>(static_cast<std::size_t>(steps), 1.0));
    double largest = 0;
    for (int j = 0; j < steps; ++j) largest = std::max(largest, std::fabs(y[j] - exact.At((j + 1) * dt)));
    return largest;
}

TEST_F(StepResponse, LinksApproachTheExactResponseAsTheStepHalves) {
    const struct {
        const char* fixture;
        TypeCode code;
        std::vector<double> params;
        double dt;         // the coarsest step tried, then its half and its quarter
        double tolerance;  // at the coarsest step; halved with the step
    } cases[] = {
        {"aperiodic", 10, {0.5, 2, 0}, 0.02, 0.03},
        {"oscillatory", 11, {0.1, 0.3, 1.5}, 0.002, 0.03},
        {"real_differentiator", 95, {0.5, 1}, 0.02, 0.09},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture);
        const Response exact = ReadResponse(c.fixture);
        ASSERT_FALSE(exact.y.empty());
        double previous = 0;
        for (int halvings = 0; halvings < 3; ++halvings) {
            const double dt = c.dt / (1 << halvings);
            const double error = LargestError(c.code, c.params, dt, exact);
            SCOPED_TRACE(::testing::Message() << "dt " << dt << " error " << error);
            EXPECT_LT(error, c.tolerance / (1 << halvings));
            // A first-order scheme: halving the step about halves the error.
            if (halvings > 0) {
                EXPECT_LT(error, 0.6 * previous);
            }
            previous = error;
        }
    }
}

// One run of a compiled schema with its step chosen, view point A's samples.
std::vector<float> RunPoint(Schema& schema, double pageLength, double& step) {
    const double savedEnd = endTime;
    endTime = pageLength;
    EXPECT_TRUE(CompilesForRun(schema));
    EXPECT_FALSE(ChooseStep(schema));
    step = schema.step;
    std::vector<float> samples;
    {
        TransientRun run(schema);
        run.RunSegment({});
        for (std::int64_t j = 0; j < run.stepsDone(); ++j)
            samples.push_back(run.samples.At(static_cast<std::size_t>(j)));
    }
    endTime = savedEnd;
    return samples;
}

// A gain of 4 ahead of an aperiodic link (K = 1, T = 1) in a unity negative feedback loop: 4 / (s + 5).
std::unique_ptr<Schema> ClosedLoop(double step) {
    auto schema = testing::DrawSchema(
        "0 lR 2 lR 6 lR 10 lR lRB* lR\n"
        ". . Tr Lr Lr Lr Lr Lr tL .");
    dynamic_cast<ParamBlock&>(*schema->At(4, 0)).params[0] = 4;
    testing::MarkPoint(*schema, 0, 9, 0);
    schema->step = step;
    schema->autoStep = 0;
    return schema;
}

TEST_F(StepResponse, ClosedLoopApproachesTheExactResponseAsTheStepHalves) {
    const Response exact = ReadResponse("closed_loop");
    ASSERT_FALSE(exact.y.empty());
    double previous = 0;
    for (const double dt : {0.02, 0.01, 0.005}) {
        double step = 0;
        auto schema = ClosedLoop(dt);
        const std::vector<float> y = RunPoint(*schema, exact.End(), step);
        ASSERT_EQ(step, dt);
        ASSERT_FALSE(y.empty());
        double error = 0;
        for (std::size_t j = 0; j + 1 < y.size(); ++j)
            error = std::max(error, std::fabs(y[j] - exact.At(static_cast<double>(j + 1) * dt)));
        SCOPED_TRACE(::testing::Message() << "dt " << dt << " error " << error);
        EXPECT_LT(error, 4.5 * dt);  // the loop reads the previous step's output
        if (previous > 0) {
            EXPECT_LT(error, 0.6 * previous);
        }
        previous = error;
        EXPECT_NEAR(y.back(), 0.8, 1e-3);  // the static error of a proportional loop
    }
}

TEST_F(StepResponse, FastOscillatoryLinkRunsStablyAtItsAutomaticStep) {
    // T = 0.01, damping 0.7: the damping bound alone (0.07 = 7 T) would make the scheme grow by -4 a step.
    const Response exact = ReadResponse("oscillatory_fast");
    ASSERT_FALSE(exact.y.empty());
    auto schema = testing::DrawSchema("0 lR 11 lR");
    auto& link = dynamic_cast<ParamBlock&>(*schema->At(2, 0));
    link.params = {0.01, 0.7, 1, 0};
    testing::MarkPoint(*schema, 0, 3, 0);
    double step = 0;
    const std::vector<float> y = RunPoint(*schema, exact.End(), step);
    EXPECT_DOUBLE_EQ(step, 0.01 / 20);
    ASSERT_GT(y.size(), 100u);
    double error = 0;
    for (std::size_t j = 0; j + 1 < y.size(); ++j)
        error = std::max(error, std::fabs(y[j] - exact.At(static_cast<double>(j + 1) * step)));
    EXPECT_LT(error, 0.05) << "largest error " << error;

    // The old bound's step, for contrast: the same link diverges.
    auto fed = Feed(11);
    fed->params().params = {0.01, 0.7, 1, 0};
    const std::vector<double> coarse = TickSeries(*fed, 0.07, std::vector<double>(20, 1.0));
    EXPECT_GT(std::fabs(coarse.back()), 1e9);
}

}  // namespace
}  // namespace mivo::blocktest

// The three searches on small problems whose steps can be followed by hand, through a criterion that is a
// plain function of the parameters and records every point it is asked about.
#include "optimisation/search_methods.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace mivo {
namespace {

class ScriptedCriterion final : public Criterion {
public:
    ScriptedCriterion(std::vector<double>& values, std::function<double(const std::vector<double>&)> f)
        : values_(values), f_(std::move(f)) {}

    double Evaluate() override {
        points.push_back(values_);
        if (cancelAfter >= 0 && static_cast<int>(points.size()) > cancelAfter) cancelled = true;
        return f_(values_);
    }
    bool Cancelled() const override { return cancelled; }

    std::vector<std::vector<double>> points;
    int cancelAfter = -1;  // the evaluation with this index (from 0) sees the cancel
    bool cancelled = false;

private:
    std::vector<double>& values_;
    std::function<double(const std::vector<double>&)> f_;
};

// Parameters with their entries; the entries point into `values`.
struct Problem {
    explicit Problem(std::vector<OptItem> ranges, std::vector<double> start)
        : values(std::move(start)), items(std::move(ranges)) {
        for (std::size_t k = 0; k < items.size(); ++k) items[k].target = &values[k];
    }
    std::vector<double> values;
    std::vector<OptItem> items;
};

OptItem Linear(double lower, double upper) { return {kLinearRange, nullptr, lower, upper}; }
OptItem Logarithmic(double lower, double upper) { return {kLogRange, nullptr, lower, upper}; }

double Quadratic(const std::vector<double>& x, const std::vector<double>& centre) {
    double J = 0.0;
    for (std::size_t k = 0; k < x.size(); ++k) J += (k + 1.0) * (x[k] - centre[k]) * (x[k] - centre[k]);
    return J;
}

std::vector<double> Column(const std::vector<std::vector<double>>& points, std::size_t k, std::size_t from,
                           std::size_t count) {
    std::vector<double> column;
    for (std::size_t i = from; i < from + count; ++i) column.push_back(points[i][k]);
    return column;
}

void ExpectNear(const std::vector<double>& actual, const std::vector<double>& expected, double tolerance) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], tolerance) << "at " << i;
}

TEST(UniformProbe, FirstPassWalksTheGridThenShrinksAroundItsBest) {
    Problem p({Linear(0, 4)}, {1.7});
    ScriptedCriterion J(p.values, [](const std::vector<double>& x) { return std::fabs(x[0] - 3.1); });
    OptimisationSettings s;
    s.ZondCount = 5;
    s.ZondIterCount = 2;
    const SearchOutcome out = UniformProbe(p.items, s, J);
    ASSERT_EQ(J.points.size(), 10u);
    ExpectNear(Column(J.points, 0, 0, 5), {0, 1, 2, 3, 4}, 0);
    ExpectNear(Column(J.points, 0, 5, 5), {2, 2.5, 3, 3.5, 4}, 1e-15);
    EXPECT_EQ(p.values[0], 3.0);
    EXPECT_DOUBLE_EQ(out.spacing[0], 0.5);
    EXPECT_FALSE(out.cancelled);
}

TEST(UniformProbe, LogarithmicRangeWalksDecades) {
    Problem p({Logarithmic(0.01, 100)}, {1.0});
    ScriptedCriterion J(p.values, [](const std::vector<double>&) { return 1.0; });
    OptimisationSettings s;
    s.ZondIterCount = 1;
    UniformProbe(p.items, s, J);
    ExpectNear(Column(J.points, 0, 0, 5), {0.01, 0.1, 1, 10, 100}, 1e-12);
    EXPECT_NEAR(p.values[0], 0.01, 1e-15);  // ties keep the earlier point
}

TEST(UniformProbe, OdometerTurnsTheFirstEntryFastest) {
    Problem p({Linear(0, 2), Linear(10, 12)}, {0, 0});
    ScriptedCriterion J(p.values, [](const std::vector<double>& x) { return Quadratic(x, {2, 11}); });
    OptimisationSettings s;
    s.ZondCount = 3;
    s.ZondIterCount = 1;
    UniformProbe(p.items, s, J);
    ASSERT_EQ(J.points.size(), 9u);
    ExpectNear(Column(J.points, 0, 0, 9), {0, 1, 2, 0, 1, 2, 0, 1, 2}, 0);
    ExpectNear(Column(J.points, 1, 0, 9), {10, 10, 10, 11, 11, 11, 12, 12, 12}, 0);
    ExpectNear(p.values, {2, 11}, 0);
}

TEST(UniformProbe, FailedEvaluationsStillEndAtAnEvaluatedPoint) {
    Problem p({Linear(-1, 1)}, {0.3});
    ScriptedCriterion J(p.values, [](const std::vector<double>&) { return kFailedCriterion; });
    OptimisationSettings s;
    UniformProbe(p.items, s, J);
    EXPECT_EQ(p.values[0], -1.0);  // 1e30 improves on the initial 1e40 at the first point of every pass
}

// A spacing of zero, or one below the rounding of the coordinate, would never carry the walk past the
// top of its range if the walk stepped the coordinate it reads back; counting grid indexes ends it.
TEST(UniformProbe, EveryPassEndsWhateverTheSpacing) {
    struct Case {
        double lower, upper;
    };
    for (const Case c : {Case{1e17, 1e17 + 16}, Case{5.0, std::nextafter(5.0, 6.0)}}) {
        Problem p({Linear(c.lower, c.upper)}, {c.lower});
        ScriptedCriterion J(p.values, [](const std::vector<double>&) { return 1.0; });
        OptimisationSettings s;
        UniformProbe(p.items, s, J);
        EXPECT_EQ(J.points.size(), 15u) << c.lower;
        EXPECT_GE(p.values[0], c.lower);
        EXPECT_LE(p.values[0], c.upper);
    }
}

TEST(UniformProbe, CancelLeavesTheBestPointOfThePass) {
    Problem p({Linear(0, 4)}, {1.7});
    ScriptedCriterion J(p.values, [](const std::vector<double>& x) { return std::fabs(x[0] - 1.2); });
    J.cancelAfter = 3;
    OptimisationSettings s;
    const SearchOutcome out = UniformProbe(p.items, s, J);
    EXPECT_TRUE(out.cancelled);
    EXPECT_EQ(J.points.size(), 4u);
    EXPECT_EQ(p.values[0], 1.0);
}

TEST(CoordinateDescent, OneDimensionalSearchRefinesAroundItsBest) {
    Problem p({Linear(0, 8)}, {5.0});
    ScriptedCriterion J(p.values, [](const std::vector<double>& x) { return (x[0] - 2.6) * (x[0] - 2.6); });
    OptimisationSettings s;
    s.SpeedDown = 5;
    s.SpeedDownSingleIters = 2;
    s.SpeedDownIters = 3;
    CoordinateDescent(p.items, s, J, false);
    // Refinement 1 on [0, 8] (spacing 2) finds 2; refinement 2 on [0, 4] (spacing 1) finds 3.
    ExpectNear(Column(J.points, 0, 0, 10), {0, 2, 4, 6, 8, 0, 1, 2, 3, 4}, 0);
    EXPECT_EQ(p.values[0], 3.0);
}

TEST(CoordinateDescent, SeparableQuadraticLandsWithinTheLastSpacing) {
    Problem p({Linear(-5, 5), Linear(-5, 5), Logarithmic(0.01, 100)}, {0, 0, 1});
    const std::vector<double> centre = {1.234, -3.21, 7.5};
    ScriptedCriterion J(p.values, [&](const std::vector<double>& x) { return Quadratic(x, centre); });
    OptimisationSettings s;
    const SearchOutcome out = CoordinateDescent(p.items, s, J, false);
    for (std::size_t k = 0; k < 3; ++k)
        EXPECT_LE(std::fabs(ToSearch(p.items[k], p.values[k]) - ToSearch(p.items[k], centre[k])), out.spacing[k]) << k;
    // Stagnation: the passes repeat the same value, so the 12th pass stops the search.
    EXPECT_EQ(J.points.size(), 12u * 3u * 4u * 5u);
}

TEST(CoordinateDescent, SearchWhereEveryPointFailsKeepsTheStartingValue) {
    Problem p({Linear(0, 4), Linear(0, 4)}, {1.5, 2.5});
    ScriptedCriterion J(
        p.values, [](const std::vector<double>& x) { return x[1] > 3.5 ? (x[1] - 4) * (x[1] - 4) : kFailedCriterion; });
    OptimisationSettings s;
    s.SpeedDownIters = 1;
    CoordinateDescent(p.items, s, J, false);
    EXPECT_EQ(p.values[0], 1.5);               // every point of its search ran with x1 = 2.5: all failed
    EXPECT_EQ(J.points.size(), 5u + 4u * 5u);  // the failed search stopped after its first refinement
    EXPECT_EQ(p.values[1], 4.0);
}

TEST(CoordinateDescent, CancelSetsTheSearchedCoordinateToItsIntervalMiddle) {
    Problem p({Linear(0, 4), Linear(0, 4)}, {1.5, 2.5});
    ScriptedCriterion J(p.values, [](const std::vector<double>& x) { return Quadratic(x, {1, 1}); });
    J.cancelAfter = 7;  // in the second refinement of the first entry, whose interval is [0, 2]
    OptimisationSettings s;
    EXPECT_TRUE(CoordinateDescent(p.items, s, J, false).cancelled);
    ExpectNear(p.values, {1.0, 2.5}, 0);
}

TEST(CoordinateDescent, NetworkModeStopsAtTheFirstPassBelowEpsilon) {
    Problem p({Linear(-1, 1)}, {0.5});
    ScriptedCriterion J(p.values, [](const std::vector<double>& x) { return x[0] * x[0]; });
    OptimisationSettings s;
    CoordinateDescent(p.items, s, J, true);
    EXPECT_EQ(J.points.size(), 20u);  // one pass: 0 lies on the first grid
}

TEST(GradientDescent, FlatCriterionStopsByStagnationInThe22ndIteration) {
    Problem p({Linear(0, 10)}, {4.0});
    ScriptedCriterion J(p.values, [](const std::vector<double>&) { return 7.0; });
    OptimisationSettings s;
    GradientDescent(p.items, s, J, false);
    EXPECT_EQ(J.points.size(), 21u * 2u + 1u);
    EXPECT_EQ(p.values[0], 4.0);
    for (const auto& point : J.points) EXPECT_TRUE(point[0] == 4.0 || point[0] == 4.001);
}

TEST(GradientDescent, StepsAlongTheNormalisedDescentDirection) {
    Problem p({Linear(0, 10), Linear(0, 20)}, {5.0, 5.0});
    // J = x0 - x1: d = (-1, 1) * 1000 * 0.001 = (-1, 1); each coordinate moves by sigma * range / sqrt 2.
    ScriptedCriterion J(p.values, [](const std::vector<double>& x) { return x[0] - x[1]; });
    OptimisationSettings s;
    s.GradDownIters = 10;
    s.GradDownVolum = 10;
    GradientDescent(p.items, s, J, false);
    ASSERT_GE(J.points.size(), 4u);
    EXPECT_NEAR(J.points[3][0], 5.0 - 0.1 * 10 / std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(J.points[3][1], 5.0 + 0.1 * 20 / std::sqrt(2.0), 1e-9);
}

TEST(GradientDescent, WorseValueHalvesTheStepButStillMoves) {
    Problem p({Linear(-10, 10)}, {0.5});
    ScriptedCriterion J(p.values, [](const std::vector<double>& x) { return std::fabs(x[0] - 0.2); });
    OptimisationSettings s;
    s.GradDownVolum = 5;  // a step of 1 on the range of 20
    s.GradDownIters = 5;
    GradientDescent(p.items, s, J, false);
    // Each iteration evaluates the point, then the point plus 0.001. 0.5 (J 0.3) steps down to -0.5; J 0.7
    // is worse: the step halves to 0.5 and the move to 0 is still taken; J 0.2 steps on to 0.5; J 0.3 is
    // worse: a step of 0.25 back to 0.25.
    ASSERT_GE(J.points.size(), 9u);
    const std::vector<double> expected = {0.5, 0.501, -0.5, -0.499, 0.0, 0.001, 0.5, 0.501, 0.25};
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(J.points[i][0], expected[i], 1e-12) << i;
}

TEST(GradientDescent, SeparableQuadraticLandsWithinItsResolution) {
    Problem p({Linear(-5, 5), Linear(-5, 5)}, {0, 0});
    const std::vector<double> centre = {1.234, -3.21};
    ScriptedCriterion J(p.values, [&](const std::vector<double>& x) { return Quadratic(x, centre); });
    OptimisationSettings s;
    const SearchOutcome out = GradientDescent(p.items, s, J, false);
    // The forward difference of 0.001 limits what the descent resolves.
    for (std::size_t k = 0; k < 2; ++k)
        EXPECT_LE(std::fabs(p.values[k] - centre[k]), std::max(out.spacing[k], 0.001)) << k;
}

// A criterion that falls beyond the top of the range pushes every step onto the bound, never past it,
// even where the logarithmic coordinate of the bound converts back a little above it.
TEST(GradientDescent, StepsStopAtTheUpperBound) {
    for (const OptItem& range : {Linear(0.01, 100), Logarithmic(0.01, 100)}) {
        Problem p({range}, {50.0});
        ScriptedCriterion J(p.values, [](const std::vector<double>& x) { return -x[0]; });
        OptimisationSettings s;
        const SearchOutcome out = GradientDescent(p.items, s, J, false);
        EXPECT_EQ(p.values[0], 100.0) << int{range.rangeType};
        // Stagnant on the bound, the search stops there with the value it measured there.
        ASSERT_TRUE(out.criterion);
        EXPECT_EQ(*out.criterion, -100.0);
    }
}

TEST(GradientDescent, CancelDuringADifferenceSetsTheProbedValueBack) {
    Problem p({Linear(0, 10)}, {4.0});
    ScriptedCriterion J(p.values, [](const std::vector<double>& x) { return x[0]; });
    J.cancelAfter = 1;
    OptimisationSettings s;
    EXPECT_TRUE(GradientDescent(p.items, s, J, false).cancelled);
    EXPECT_EQ(p.values[0], 4.0);
}

}  // namespace
}  // namespace mivo

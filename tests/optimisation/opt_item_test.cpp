// Search coordinates, the test of a range, the limits of the settings and the size of a run.
#include "optimisation/opt_item.h"
#include "optimisation/optimisation_settings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace mivo {
namespace {

// Linear entries pass through unchanged, while logarithmic ones are searched in natural
// logarithms, so equal steps there are equal ratios of the parameter.
TEST(SearchCoordinates, LinearAndLogarithmic) {
    const OptItem linear{kLinearRange, nullptr, -1, 1};
    const OptItem log{kLogRange, nullptr, 0.01, 100};
    // The value lies outside [-1, 1] on purpose: conversion does not clamp to the entry's bounds
    // in either direction.
    EXPECT_EQ(ToSearch(linear, -3.5), -3.5);
    EXPECT_EQ(FromSearch(linear, -3.5), -3.5);
    EXPECT_DOUBLE_EQ(ToSearch(log, 100.0), std::log(100.0));
    EXPECT_DOUBLE_EQ(FromSearch(log, std::log(0.01)), 0.01);
    // Zero and negative values have no logarithm, so both are taken as 1e-30, which gives a finite
    // coordinate of about -69.08.
    EXPECT_DOUBLE_EQ(ToSearch(log, 0.0), std::log(1e-30));
    EXPECT_DOUBLE_EQ(ToSearch(log, -2.0), std::log(1e-30));
    EXPECT_EQ(FromSearch(log, 800.0), std::numeric_limits<double>::max());  // never infinite
}

// An empty message means the range is accepted. Both bounds can be finite and still be refused:
// -1e308 to 1e308 has a width of 2e308, which overflows to infinity.
TEST(SearchRange, RefusedRanges) {
    struct Case {
        unsigned char type;
        double lower, upper;
        bool accepted;
    } cases[] = {
        {kLinearRange, -5, 5, true},
        {kLogRange, 1e-300, 1e300, true},
        {kLinearRange, 1, 1, false},
        {kLinearRange, 2, 1, false},
        {kLogRange, 0, 1, false},
        {kLogRange, -2, -1, false},
        {kLinearRange, -1e308, 1e308, false},
        {kLinearRange, 0, std::nan(""), false},
        {kLinearRange, -INFINITY, 0, false},
        {2, 0, 1, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckRange(c.type, c.lower, c.upper).empty(), c.accepted)
            << int(c.type) << " " << c.lower << " " << c.upper;
    EXPECT_EQ(CheckRange(kLogRange, 0, 1), "Для логарифмического диапазона обе границы должны быть больше нуля!");
}

TEST(OptimisationSettings, EstimatedEvaluations) {
    OptimisationSettings s;
    s.method = kUniformProbe;
    // 5 grid points for each of 3 parameters make 125 per pass, and 3 passes make 375.
    EXPECT_EQ(EstimateEvaluations(s, 3), 375);
    // 5 to the power 1000 exceeds a double, so the estimate becomes infinite.
    EXPECT_EQ(EstimateEvaluations(s, 1000), INFINITY);
    s.method = kCoordinateDescent;
    // 5 points, 50 passes, 4 refinements and 2 parameters give 2000, an upper figure because
    // stagnation can end the search sooner.
    EXPECT_EQ(EstimateEvaluations(s, 2), 5 * 50 * 4 * 2);
    s.method = kGradientDescent;
    // An iteration evaluates the point and one forward difference per parameter: 3 evaluations
    // here, over 1000 iterations.
    EXPECT_EQ(EstimateEvaluations(s, 2), 3000);
}

// Cases that leave the method alone run under coordinate descent, the default, so a zero ZondCount
// passes there.
TEST(OptimisationSettings, LimitsOfTheSelectedMethod) {
    struct Case {
        const char* what;
        void (*change)(OptimisationSettings&);
        bool accepted;
    } cases[] = {
        {"defaults", [](OptimisationSettings&) {}, true},
        {"probe of 3 points", [](OptimisationSettings& s) { s.method = 0, s.ZondCount = 3; }, true},
        {"probe of 2 points", [](OptimisationSettings& s) { s.method = 0, s.ZondCount = 2; }, false},
        {"no probe passes", [](OptimisationSettings& s) { s.method = 0, s.ZondIterCount = 0; }, false},
        {"descent of 3 points", [](OptimisationSettings& s) { s.SpeedDown = 3; }, false},
        {"descent epsilon 0", [](OptimisationSettings& s) { s.SpeedDownEps = 0; }, false},
        {"unused probe setting", [](OptimisationSettings& s) { s.ZondCount = 0; }, true},
        {"gradient step 96 %", [](OptimisationSettings& s) { s.method = 2, s.GradDownVolum = 96; }, false},
        {"gradient step NaN", [](OptimisationSettings& s) { s.method = 2, s.GradDownVolum = std::nan(""); }, false},
        {"gradient 9 iterations", [](OptimisationSettings& s) { s.method = 2, s.GradDownIters = 9; }, false},
        {"weight 0", [](OptimisationSettings& s) { s.weights2[2] = 0; }, false},
        {"criterion 3", [](OptimisationSettings& s) { s.criterion = 3; }, false},
    };
    for (const Case& c : cases) {
        // Fresh defaults for each case keep one change from leaking into the next.
        OptimisationSettings s;
        c.change(s);
        EXPECT_EQ(CheckSettings(s).empty(), c.accepted) << c.what;
    }
}

}  // namespace
}  // namespace mivo

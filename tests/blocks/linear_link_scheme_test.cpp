// The difference schemes of the linear links against the same discretisations worked out independently:
// closed forms of the recurrences, and for the oscillatory link the equivalent recurrence in y alone.
#include "link_ticking.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace mivo::blocktest {
namespace {

using LinkScheme = BlockLibraryTest;

constexpr double kExact = 1e-12;

std::vector<double> Constant(double value, int count) {
    return std::vector<double>(static_cast<std::size_t>(count), value);
}

void ExpectSequence(const std::vector<double>& got, const std::vector<double>& want, double tolerance = kExact) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t j = 0; j < got.size(); ++j) EXPECT_NEAR(got[j], want[j], tolerance) << "step " << j;
}

TEST_F(LinkScheme, IntegratorIsTheTrapezoidRuleFromItsInitialCondition) {
    const double dt = 0.01, K = 2, initial = 1;
    auto fed = Feed(7);
    fed->params().params = {K, initial, 0, 0};
    fed->block().Reset();
    EXPECT_EQ(fed->block().output, initial);  // right after Reset, before any tick

    // A constant input c: the first step averages c with the initial condition, later ones add c dt.
    const double c = 3;
    std::vector<double> want;
    for (int n = 1; n <= 50; ++n) want.push_back(K * (initial + (c + initial) / 2 * dt + (n - 1) * c * dt));
    ExpectSequence(TickSeries(*fed, dt, Constant(c, 50)), want);

    // A ramp r t: the rule is exact for a straight line, after the first half step from the initial value.
    const double r = 0.5;
    std::vector<double> ramp, wantRamp;
    for (int j = 0; j < 50; ++j) {
        ramp.push_back(r * j * dt);
        wantRamp.push_back(K * (initial + initial / 2 * dt + r * (j * dt) * (j * dt) / 2));
    }
    ExpectSequence(TickSeries(*fed, dt, ramp), wantRamp);
}

TEST_F(LinkScheme, IntegratorHoldsWhenItsInputIsRemovedAndReadsKEveryStep) {
    auto fed = Feed(7);
    fed->params().params = {1, 0, 0, 0};
    TickSeries(*fed, 0.1, Constant(1.0, 10));
    const double held = fed->block().output;
    fed->block().inputs[kLeft] = nullptr;
    fed->block().Tick();
    EXPECT_EQ(fed->block().output, held);
    fed->params().params[0] = 3;   // the gain acts at once
    fed->params().params[1] = 50;  // the initial condition only at the next Reset
    fed->block().Tick();
    EXPECT_EQ(fed->block().output, 3 * held);
}

TEST_F(LinkScheme, AperiodicLinkIsTheClampedEulerStep) {
    const double T = 0.5, K = 2, initial = 1, dt = 0.01, u = 3;
    const double a = dt / T, z0 = initial / K;
    auto fed = Feed(10);
    fed->params().params = {T, K, initial, 0};
    fed->block().Reset();
    EXPECT_EQ(fed->block().output, initial);
    std::vector<double> want;
    for (int n = 1; n <= 100; ++n) want.push_back(K * (u + (z0 - u) * std::pow(1 - a, n)));
    ExpectSequence(TickSeries(*fed, dt, Constant(u, 100)), want);

    // Without an input the state decays towards 0.
    auto unfed = Feed(10, false);
    unfed->params().params = {T, K, initial, 0};
    std::vector<double> decay;
    for (int n = 1; n <= 100; ++n) decay.push_back(K * z0 * std::pow(1 - a, n));
    ExpectSequence(TickSeries(*unfed, dt, Constant(0, 100)), decay);

    // With dt >= T the factor is 1: the output is K times the input of the same step.
    const std::vector<double> inputs{0.5, -2, 7, 0};
    std::vector<double> followed;
    for (double x : inputs) followed.push_back(K * x);
    ExpectSequence(TickSeries(*fed, T, inputs), followed);
    ExpectSequence(TickSeries(*fed, 3 * T, inputs), followed);
}

TEST_F(LinkScheme, RealDifferentiatorFiltersThenDifferences) {
    // On a unit step with c = dt / T the filter reaches 1 - (1 - c)^(k + 1), so y_k = K c (1 - c)^k / dt.
    const double T = 0.5, K = 3, dt = 0.1, c = dt / T;
    auto fed = Feed(95);
    fed->params().params = {T, K, 0, 0};
    std::vector<double> want;
    for (int k = 0; k < 40; ++k) want.push_back(K * c * std::pow(1 - c, k) / dt);
    const std::vector<double> got = TickSeries(*fed, dt, Constant(1, 40));
    EXPECT_NEAR(got[0], 2 * K, kExact);  // K x 0.2 / 0.1
    ExpectSequence(got, want);

    // dt >= T: the filter passes its input, the link is the ideal differentiator.
    ExpectSequence(TickSeries(*fed, T, {0, 1, 3, 3}), {0, K * 1 / T, K * 2 / T, 0});
}

TEST_F(LinkScheme, DifferentiatorAndForcingLinkUseTheBackwardDifference) {
    const double dt = 0.05, K = 2, T = 0.4, r = 1.5;
    std::vector<double> square, ramp;
    for (int k = 0; k < 30; ++k) {
        square.push_back((k * dt) * (k * dt));
        ramp.push_back(r * k * dt);
    }
    // (x_k - x_{k-1}) / dt of t^2 is (2k - 1) dt; the first step differences from 0.
    std::vector<double> wantDerivative{0};
    for (int k = 1; k < 30; ++k) wantDerivative.push_back(K * (2 * k - 1) * dt);
    auto differentiator = Feed(8);
    differentiator->params().params[0] = K;
    ExpectSequence(TickSeries(*differentiator, dt, square), wantDerivative);

    // K (T x' + x) of a ramp is K (T r + r t) once the first step has differenced from 0.
    std::vector<double> wantForced{0};
    for (int k = 1; k < 30; ++k) wantForced.push_back(K * (T * r + r * k * dt));
    auto forcing = Feed(9);
    forcing->params().params = {T, K, 0, 0};
    ExpectSequence(TickSeries(*forcing, dt, ramp), wantForced);
}

TEST_F(LinkScheme, UnconnectedDifferentiatorsOutputZeroAndTheForcingLinkKeepsItsOutputOverReset) {
    for (TypeCode code : {8, 9, 95}) {
        SCOPED_TRACE(code);
        auto fed = Feed(code, false);
        fed->block().output = 5;
        EXPECT_EQ(TickSeries(*fed, 0.1, Constant(1, 3)), Constant(0, 3));
    }
    auto forcing = Feed(9);
    forcing->block().output = 5;
    forcing->block().Reset();
    EXPECT_EQ(forcing->block().output, 5);
}

// Eliminating v from the two updates gives, with a = dt / (2 xi T) and b = min(1, 2 xi dt / T),
//   y1[n+1] = (2 - b - a b) y1[n] - (1 - b) y1[n-1] + a b x[n],   y1[0] = y1[-1] = 0.
std::vector<double> OscillatoryRecurrence(double T, double damping, double K, double dt, const std::vector<double>& x) {
    const double a = dt / (2 * damping * T);
    const double b = std::min(1.0, 2 * damping * dt / T);
    double previous = 0, current = 0;
    std::vector<double> y;
    for (double xn : x) {
        const double next = (2 - b - a * b) * current - (1 - b) * previous + a * b * xn;
        previous = current;
        current = next;
        y.push_back(K * current);
    }
    return y;
}

TEST_F(LinkScheme, OscillatoryLinkMatchesItsRecurrenceInTheOutputAlone) {
    const struct {
        double T, damping, K, dt;
    } cases[] = {
        {0.1, 0.3, 1.5, 0.004},
        {0.1, 0.05, 1.0, 0.005},
        {1.0, 1.5, 2.0, 0.01},
        {0.01, 0.7, 1.0, 0.07},  // b clamped to 1: the recurrence grows by -4 a step
    };
    std::vector<double> x;
    for (int k = 0; k < 60; ++k) x.push_back(1 + std::sin(k / 7.0));
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "T " << c.T << " damping " << c.damping << " dt " << c.dt);
        auto fed = Feed(11);
        fed->params().params = {c.T, c.damping, c.K, 0};
        const std::vector<double> want = OscillatoryRecurrence(c.T, c.damping, c.K, c.dt, x);
        const std::vector<double> got = TickSeries(*fed, c.dt, x);
        ASSERT_EQ(got.size(), want.size());
        for (std::size_t j = 0; j < got.size(); ++j)
            EXPECT_NEAR(got[j], want[j], kExact * std::max(1.0, std::fabs(want[j]))) << "step " << j;
    }
}

}  // namespace
}  // namespace mivo::blocktest

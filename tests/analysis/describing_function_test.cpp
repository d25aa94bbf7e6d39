// -1/N(A) of the canonical nonlinearities against textbook closed forms, and the numerical path (one
// period of real blocks) against a direct first-harmonic integral of the same characteristic.
#include "analysis/describing_function.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

#include "analysis/chain_runner.h"
#include "analysis/describing_curve.h"
#include "analysis/nonlinear_reduction.h"
#include "blocks/nonlinearities.h"
#include "contour_test_support.h"
#include "model/compiler.h"

namespace mivo {
namespace {

using Complex = std::complex<double>;
constexpr double kPi = std::numbers::pi;

EquivalentNonlinearity Part(int type, double p0, double p1 = 0.0, double p2 = 0.0) {
    return EquivalentNonlinearity{type, {p0, p1, p2, 0.0}, 0};
}

Complex Inverse(Complex n) { return -1.0 / n; }

// N of saturation at limit H, written as in the textbooks.
double SaturationGain(double h, double a) {
    const double r = h / a;
    return (2.0 / kPi) * (std::asin(r) + r * std::sqrt(1.0 - r * r));
}

struct ClosedForm {
    const char* what;
    EquivalentNonlinearity part;
    double amplitude;
    Complex expected;
};

TEST(DescribingFunctionTest, ClosedForms) {
    const double c = 2.0, b = 0.3, a = 1.7;
    const double r = b / a;
    const double beta = std::asin(1.0 - 2.0 * b / a);
    const ClosedForm cases[] = {
        {"ideal relay 4c/(pi A)", Part(kIdealRelay, c), a, Inverse(4.0 * c / (kPi * a))},
        {"relay with hysteresis", Part(kRelayHysteresis, c, b), a,
         Inverse(4.0 * c / (kPi * a) * Complex(std::sqrt(1.0 - r * r), -r))},
        {"three-position relay", Part(kThreePositionRelay, c, b), a,
         Inverse(4.0 * c / (kPi * a) * std::sqrt(1.0 - r * r))},
        {"three-position relay with a hysteresis of 0", Part(kThreePositionHysteresis, c, b, b), a,
         Inverse(4.0 * c / (kPi * a) * std::sqrt(1.0 - r * r))},
        {"three-position relay with hysteresis: release 0.2, operate 0.5", Part(kThreePositionHysteresis, c, 0.2, 0.5),
         a,
         Inverse(2.0 * c / (kPi * a) *
                 Complex(std::sqrt(1.0 - 0.25 / (a * a)) + std::sqrt(1.0 - 0.04 / (a * a)), -0.3 / a))},
        {"saturation", Part(kSaturation, b), a, Inverse(SaturationGain(b, a))},
        {"dead zone", Part(kDeadZoneType, b), a, Inverse(1.0 - SaturationGain(b, a))},
        {"dead zone with saturation, A beyond d + H", Part(kDeadZoneSaturation, b, 0.5), a,
         Inverse(SaturationGain(b + 0.5, a) - SaturationGain(b, a))},
        {"dead zone with saturation, A inside d + H", Part(kDeadZoneSaturation, b, 2.0), a,
         Inverse(1.0 - SaturationGain(b, a))},
        {"backlash", Part(kBacklashType, b), a,
         Inverse(Complex(0.5 + (beta + std::sin(beta) * std::cos(beta)) / kPi, -4.0 * b / (kPi * a) * (1.0 - b / a)))},
        // Steps at +-q/2, +-3q/2: N = 4q/(pi A) (sqrt(1 - (q/2A)^2) + sqrt(1 - (3q/2A)^2)).
        {"quantizer, two steps", Part(kQuantizerType, 1.0), 2.2,
         Inverse(4.0 / (kPi * 2.2) *
                 (std::sqrt(1.0 - std::pow(0.5 / 2.2, 2)) + std::sqrt(1.0 - std::pow(1.5 / 2.2, 2))))},
    };
    for (const ClosedForm& cf : cases) {
        SCOPED_TRACE(cf.what);
        const auto z = InverseDescribingFunction(cf.part, cf.amplitude);
        ASSERT_TRUE(z.has_value());
        EXPECT_NEAR(z->real(), cf.expected.real(), 1e-12);
        EXPECT_NEAR(z->imag(), cf.expected.imag(), 1e-12);
    }
}

TEST(DescribingFunctionTest, NoFirstHarmonicBelowTheThreshold) {
    EXPECT_FALSE(InverseDescribingFunction(Part(kDeadZoneType, 1.0), 0.5));
    EXPECT_FALSE(InverseDescribingFunction(Part(kRelayHysteresis, 1.0, 0.4), 0.3));
    EXPECT_FALSE(InverseDescribingFunction(Part(kBacklashType, 1.0), 1.0));
    EXPECT_FALSE(InverseDescribingFunction(Part(kIrreducible, 1.0), 1.0));
}

// The ideal relay's curve runs along the negative real axis from -pi 0.001/(4c) to -1000 pi/4.
TEST(DescribingFunctionTest, IdealRelayCurveLiesOnTheNegativeRealAxis) {
    const double c = 2.0;
    const auto curve = ComputeDescribingCurve(Part(kIdealRelay, c), nullptr, 0.01);
    ASSERT_FALSE(curve.empty());
    for (const CurvePoint& p : curve) {
        EXPECT_EQ(p.im, 0.0);
        EXPECT_NEAR(p.re, -kPi * p.value / (4.0 * c), 1e-12);
    }
    EXPECT_NEAR(curve.front().re, -kPi * 0.001 / (4.0 * c), 1e-15);
    EXPECT_GT(curve.back().re, -1000.0 * kPi / 4.0);
    EXPECT_LT(curve.back().re, -1000.0 * kPi / 4.0 / 1.2);
}

// A dead zone of width 0 passes its input (the point -1 at every amplitude); a saturation at 0 and a
// relay of level 0 have no gain, so no curve and no division by zero.
TEST(DescribingFunctionTest, ZeroWidthsAndLevels) {
    const auto identity = ComputeDescribingCurve(Part(kDeadZoneType, 0.0), nullptr, 0.01);
    ASSERT_FALSE(identity.empty());
    for (const CurvePoint& p : identity) EXPECT_NEAR(p.re, -1.0, 1e-12);
    EXPECT_TRUE(ComputeDescribingCurve(Part(kSaturation, 0.0), nullptr, 0.01).empty());
    EXPECT_TRUE(ComputeDescribingCurve(Part(kIdealRelay, 0.0), nullptr, 0.01).empty());
    EXPECT_TRUE(ComputeDescribingCurve(Part(kThreePositionRelay, 0.0, 0.0), nullptr, 0.01).empty());
}

// -1/N from the first harmonic of y(A sin theta), by the midpoint rule with a million points.
Complex DirectFirstHarmonic(const std::function<double(double)>& y, double a) {
    constexpr int kPoints = 1000000;
    const double dTheta = 2.0 * kPi / kPoints;
    double s = 0.0, co = 0.0;
    for (int i = 0; i < kPoints; ++i) {
        const double theta = (i + 0.5) * dTheta;
        const double out = y(a * std::sin(theta));
        s += out * std::sin(theta) * dTheta;
        co += out * std::cos(theta) * dTheta;
    }
    return Inverse(Complex(s / (kPi * a), co / (kPi * a)));
}

class NumericDescribingFunctionTest : public testing::ContourTest {
protected:
    // A proportional link feeding one nonlinear block of `code`, compiled.
    std::unique_ptr<Schema> Chain(int code, std::vector<double> params) {
        auto schema = testing::DrawSchema("6 lR " + std::to_string(code) + " lR");
        auto& block = testing::ParamsAt(*schema, 2, 0);
        for (std::size_t i = 0; i < params.size(); ++i) block.params[i] = params[i];
        testing::MarkPoint(*schema, 0, 3, 0);
        Compile(*schema);
        EXPECT_EQ(errorCode, 0);
        return schema;
    }

    std::optional<Complex> Numeric(Schema& schema, double a, double stepDegrees = 0.01) {
        Block& output = dynamic_cast<Block&>(*schema.At(2, 0));
        Block& input = dynamic_cast<Block&>(*schema.At(0, 0));
        ChainRunner runner(schema, NonlinearChain(output, &input), input);
        return runner.DescribingFunction(a, stepDegrees);
    }
};

struct NumericCase {
    const char* what;
    int code;
    std::vector<double> params;
    std::function<double(double)> characteristic;
    double tolerance;  // relative: the step of 0.01 degrees against a discontinuity is first order
};

TEST_F(NumericDescribingFunctionTest, AgreesWithADirectFirstHarmonicIntegral) {
    const double a = 1.3;
    const NumericCase cases[] = {
        {"dead zone", 20, {0.4}, [](double x) { return DeadZoneOf(x, 0.4); }, 1e-4},
        {"limit, unsymmetric", 21, {0.5, -0.2}, [](double x) { return LimitOf(x, 0.5, -0.2); }, 1e-4},
        {"relay with unequal levels", 23, {2.0, -0.5, 0.1}, [](double x) { return x >= 0.1 ? 2.0 : -0.5; }, 1e-3},
        {"three-position relay",
         25,
         {1.0, -1.0, 0.6, -0.3},
         [](double x) { return x < -0.3  ? -1.0
                               : x < 0.6 ? 0.0
                                         : 1.0; },
         1e-3},
    };
    for (const NumericCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto schema = Chain(c.code, c.params);
        const auto z = Numeric(*schema, a);
        ASSERT_TRUE(z.has_value());
        const Complex expected = DirectFirstHarmonic(c.characteristic, a);
        EXPECT_LT(std::abs(*z - expected), c.tolerance * std::abs(expected)) << *z << " against " << expected;
    }
}

// The blocks with memory against the closed forms: the run starts with the relay off and the
// backlash at 0, and still the period gives the steady first harmonic to the step's precision.
TEST_F(NumericDescribingFunctionTest, BlocksWithMemoryAgreeWithTheClosedForms) {
    struct Case {
        const char* what;
        int code;
        std::vector<double> params;
        EquivalentNonlinearity part;
        double amplitude;
    };
    const Case cases[] = {
        {"relay with hysteresis", 24, {1.0, -1.0, 0.2, -0.2}, Part(kRelayHysteresis, 1.0, 0.2), 1.0},
        {"three-position relay with hysteresis",
         26,
         {1.5, 0.1, 0.4, -0.4},
         Part(kThreePositionHysteresis, 1.5, 0.3, 0.4),
         1.2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto schema = Chain(c.code, c.params);
        const auto z = Numeric(*schema, c.amplitude);
        const auto expected = InverseDescribingFunction(c.part, c.amplitude);
        ASSERT_TRUE(z && expected);
        EXPECT_LT(std::abs(*z - *expected), 1e-3 * std::abs(*expected)) << *z << " against " << *expected;
    }
}

// A step of 1e-8 degrees would be 3.6e10 ticks: the period is thinned to a bounded number.
TEST_F(NumericDescribingFunctionTest, TinyStepIsThinned) {
    EXPECT_DOUBLE_EQ(ChainRunner::AngularStep(1e-8), 2.0 * kPi / kMaxTicksPerPeriod);
    EXPECT_DOUBLE_EQ(ChainRunner::AngularStep(1.0), kPi / 180.0);
    auto schema = Chain(20, {0.4});
    const auto z = Numeric(*schema, 1.0, 1e-8);
    ASSERT_TRUE(z.has_value());
    EXPECT_NEAR(z->real(), InverseDescribingFunction(Part(kDeadZoneType, 0.4), 1.0)->real(), 1e-4);
}

// An output that is always 0 has no gain to invert.
TEST_F(NumericDescribingFunctionTest, NoGainIsNoPoint) {
    auto schema = Chain(20, {10.0});
    EXPECT_FALSE(Numeric(*schema, 1.0).has_value());
}

}  // namespace
}  // namespace mivo

// ToZeroPoleForm and FrequencyResponse against SciPy's freqs, closed forms and the helper functions.
#include "analysis/frequency_response.h"

#include <numbers>

#include <gtest/gtest.h>

#include "analysis/real_functions.h"
#include "fixture_reader.h"
#include "model/random.h"

namespace mivo {
namespace {

// Tests the step from a fraction to gain, zeros and poles, and the evaluation of that form at one
// frequency with a delay. A flag picks the mode: the absolute amplitude keeps the sign of the
// gain, while in decibels a negative gain turns into a phase lag of pi. Expected values come from
// a fixture or from closed forms, and input without a finite answer must give an empty result.
// Phases are in radians.
constexpr Real kPi = std::numbers::pi_v<Real>;

RationalFunction Fraction(std::vector<Real> numerator, std::vector<Real> denominator) {
    return {Polynomial{std::move(numerator)}, Polynomial{std::move(denominator)}};
}

// The phase modulo 2 pi, in (-pi, pi].
Real Wrapped(Real phase) { return std::arg(std::polar(1.0L, phase)); }

TEST(ToZeroPoleForm, GainZerosAndPoles) {
    const auto zpf = ToZeroPoleForm(Fraction({1.0L}, {1.0L, 1.5L, 0.5L}));  // 2/(s^2+3s+2), normalised
    ASSERT_TRUE(zpf.has_value());
    // The gain is the ratio of the leading coefficients, 1/0.5 = 2. Both are exact in binary, so
    // the comparison can be exact too.
    EXPECT_EQ(zpf->gain, 2.0L);
    EXPECT_EQ(zpf->phaseOffset, 0.0L);
    EXPECT_TRUE(zpf->zeros.empty());
    ASSERT_EQ(zpf->poles.size(), 2u);
    // The order of the roots is not part of what is tested, so the smaller and the larger are
    // picked out first.
    const Real a = std::min(zpf->poles[0].real(), zpf->poles[1].real());
    const Real b = std::max(zpf->poles[0].real(), zpf->poles[1].real());
    EXPECT_NEAR(double(a), -2.0, 1e-15);
    EXPECT_NEAR(double(b), -1.0, 1e-15);

    const auto zero = ToZeroPoleForm(ConstantFraction(0.0L));
    ASSERT_TRUE(zero.has_value());
    EXPECT_EQ(zero->gain, 0.0L);
    EXPECT_TRUE(zero->zeros.empty() && zero->poles.empty());
}

TEST(ToZeroPoleForm, RefusesPolynomialsWithoutRoots) {
    // {1, 0} claims degree 1 with a leading coefficient of 0, and dividing by that coefficient has
    // no finite result. The fraction is refused, not trimmed to the constant 1.
    EXPECT_FALSE(ToZeroPoleForm(Fraction({1.0L}, {1.0L, 0.0L})).has_value()) << "zero leading coefficient";
    EXPECT_FALSE(ToZeroPoleForm(Fraction({std::numeric_limits<Real>::infinity()}, {1.0L})).has_value());
}

TEST(FrequencyResponse, MatchesSciPyInBothModes) {
    const auto lines = testing::ReadFixture("fixtures/frequency_response.txt");
    int checked = 0;
    // Puts the random generator in a fixed state, so the run does not depend on the tests before
    // it.
    ResetRandom(0);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].keyword != "case") continue;
        const std::string& name = lines[i].words.at(0);
        const Real delay = testing::Numbers({lines[i].words.at(1)}).front();
        const RationalFunction w{Polynomial{testing::Numbers(lines.at(i + 1).words)},
                                 Polynomial{testing::Numbers(lines.at(i + 2).words)}};
        const auto zpf = ToZeroPoleForm(w);
        ASSERT_TRUE(zpf.has_value()) << name;
        // The responses follow the case line and its two polynomials. The outer loop later passes
        // over them again, as their keyword is not "case".
        for (std::size_t j = i + 3; j < lines.size() && lines[j].keyword == "response"; ++j) {
            const std::vector<Real> v = testing::Numbers(lines[j].words);
            const Real omega = v.at(0);
            const std::complex<Real> expected(v.at(1), v.at(2));
            const auto absolute = FrequencyResponse(*zpf, false, omega, delay);
            const auto decibels = FrequencyResponse(*zpf, true, omega, delay);
            ASSERT_TRUE(absolute && decibels) << name << " at " << double(omega);
            // Joining amplitude and phase into one complex number makes whole turns of the phase
            // drop out, and the error is measured relative to the expected modulus.
            EXPECT_LE(std::abs(std::polar(absolute->amplitude, absolute->phase) - expected),
                      1e-10L * std::abs(expected))
                << name << " at " << double(omega);
            EXPECT_NEAR(double(decibels->amplitude), double(Decibels(std::abs(expected))), 1e-9) << name;
            // The difference is folded, not each phase: two phases close to pi and -pi then differ
            // by nearly 0 instead of nearly 2 pi.
            EXPECT_NEAR(double(Wrapped(decibels->phase - std::arg(expected))), 0.0, 1e-10) << name;
            ++checked;
        }
    }
    // Eight cases of 20 frequencies; a fixture cut short fails here.
    EXPECT_EQ(checked, 8 * 20);
}

TEST(FrequencyResponse, IntegratorInDecibels) {
    ZeroPoleForm integrator{1.0L, 0.0L, {}, {Root(0.0L, 0.0L)}};
    const auto plain = FrequencyResponse(integrator, true, 10.0L, 0.0L);
    ASSERT_TRUE(plain.has_value());
    EXPECT_NEAR(double(plain->amplitude), -20.0, 1e-15);
    EXPECT_NEAR(double(plain->phase), double(-kPi / 2), 1e-15);
    // The delay adds -w tau = -10 * 0.1 = -1 radian to the phase.
    const auto delayed = FrequencyResponse(integrator, true, 10.0L, 0.1L);
    ASSERT_TRUE(delayed.has_value());
    EXPECT_NEAR(double(delayed->phase), double(-kPi / 2 - 1.0L), 1e-15);
}

TEST(FrequencyResponse, SignOfTheGainAndThePhaseOffset) {
    // This is -2/(s + 1) with an extra 0.25 radians. At w = 1 the modulus of s + 1 is sqrt(2) and
    // its angle pi/4, so the amplitude is -2/sqrt(2) = -sqrt(2).
    const ZeroPoleForm lag{-2.0L, 0.25L, {}, {Root(-1.0L, 0.0L)}};
    const auto absolute = FrequencyResponse(lag, false, 1.0L, 0.0L);
    ASSERT_TRUE(absolute.has_value());
    EXPECT_NEAR(double(absolute->amplitude), -std::sqrt(2.0), 1e-15);  // the sign stays in the amplitude
    EXPECT_NEAR(double(absolute->phase), double(0.25L - kPi / 4), 1e-15);
    // A negative gain has no logarithm, so the decibels are those of the modulus and the sign
    // moves into the phase as -pi.
    const auto decibels = FrequencyResponse(lag, true, 1.0L, 0.0L);
    ASSERT_TRUE(decibels.has_value());
    EXPECT_NEAR(double(decibels->amplitude), double(Decibels(std::sqrt(2.0L))), 1e-14);
    EXPECT_NEAR(double(decibels->phase), double(0.25L - kPi / 4 - kPi), 1e-15);
}

TEST(FrequencyResponse, NonFiniteResultsAreRefused) {
    const ZeroPoleForm integrator{1.0L, 0.0L, {}, {Root(0.0L, 0.0L)}};
    EXPECT_FALSE(FrequencyResponse(integrator, false, 0.0L, 0.0L).has_value()) << "w = 0 at a pole";
    EXPECT_FALSE(FrequencyResponse(integrator, true, 0.0L, 0.0L).has_value()) << "w = 0 at a pole, decibels";
    const ZeroPoleForm zero{0.0L, 0.0L, {}, {Root(-1.0L, 0.0L)}};
    EXPECT_FALSE(FrequencyResponse(zero, true, 1.0L, 0.0L).has_value()) << "zero gain in decibels";
    // Only the logarithm rules out a zero gain; as an absolute amplitude 0 is a valid result.
    const auto absolute = FrequencyResponse(zero, false, 1.0L, 0.0L);
    ASSERT_TRUE(absolute.has_value());
    EXPECT_EQ(absolute->amplitude, 0.0L);
}

TEST(RealFunctions, ClosedForms) {
    EXPECT_NEAR(double(Decibels(10.0L)), 20.0, 1e-15);
    EXPECT_NEAR(double(Decibels(0.5L)), -6.020599913279624, 1e-14);
    EXPECT_NEAR(double(PowerOfTen(-2.0L)), 0.01, 1e-17);
    EXPECT_NEAR(double(ArcSine(0.5L)), double(kPi / 6), 1e-15);
    EXPECT_NEAR(double(ArcSine(-1.0L)), double(-kPi / 2), 1e-15);
    // Outside [-1, 1] the result is not finite; the argument is not clamped to the nearest end.
    EXPECT_FALSE(std::isfinite(ArcSine(1.5L)));
}

}  // namespace
}  // namespace mivo

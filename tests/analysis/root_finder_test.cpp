// FindRoots against NumPy's roots and known roots, its exact conventions and its refusals.
#include "analysis/root_finder.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "fixture_reader.h"
#include "model/random.h"

namespace mivo {
namespace {

std::vector<Root> PairsToRoots(const std::vector<Real>& values) {
    std::vector<Root> roots;
    for (std::size_t i = 0; i + 1 < values.size(); i += 2) roots.emplace_back(values[i], values[i + 1]);
    return roots;
}

// Matches every expected root to the nearest unused found root within tolerance * max(1, |root|).
void ExpectSameRoots(const std::vector<Root>& found, const std::vector<Root>& expected, Real tolerance,
                     const std::string& name) {
    ASSERT_EQ(found.size(), expected.size()) << name;
    std::vector<bool> used(found.size(), false);
    for (const Root& want : expected) {
        std::size_t best = found.size();
        for (std::size_t i = 0; i < found.size(); ++i)
            if (!used[i] && (best == found.size() || std::abs(found[i] - want) < std::abs(found[best] - want)))
                best = i;
        used[best] = true;
        EXPECT_LE(std::abs(found[best] - want), tolerance * std::max<Real>(1.0L, std::abs(want)))
            << name << ": expected " << static_cast<double>(want.real()) << " " << static_cast<double>(want.imag())
            << ", nearest found " << static_cast<double>(found[best].real()) << " "
            << static_cast<double>(found[best].imag());
    }
}

// Complex roots come in pairs with exactly equal real parts and exactly opposite imaginary parts.
void ExpectExactConjugatePairs(const std::vector<Root>& roots, const std::string& name) {
    for (const Root& r : roots) {
        if (r.imag() == 0.0L) continue;
        const bool paired = std::any_of(roots.begin(), roots.end(), [&](const Root& other) {
            return other.real() == r.real() && other.imag() == -r.imag();
        });
        EXPECT_TRUE(paired) << name << ": no exact conjugate of " << static_cast<double>(r.real()) << " "
                            << static_cast<double>(r.imag());
    }
}

TEST(FindRoots, MatchesReferenceRootsAsSets) {
    const auto lines = testing::ReadFixture("fixtures/roots.txt");
    ASSERT_FALSE(lines.empty());
    ResetRandom(0);
    for (std::size_t i = 0; i + 2 < lines.size(); i += 3) {
        const std::string& name = lines[i].words.at(0);
        const Real tolerance = testing::Numbers({lines[i].words.at(1)}).front();
        const Polynomial p{testing::Numbers(lines[i + 1].words)};
        const std::vector<Root> expected = PairsToRoots(testing::Numbers(lines[i + 2].words));
        const auto found = FindRoots(p);
        ASSERT_TRUE(found.has_value()) << name;
        ExpectSameRoots(*found, expected, tolerance, name);
        ExpectExactConjugatePairs(*found, name);
    }
}

TEST(FindRoots, ComplexPairOfAQuadratic) {
    const auto roots = FindRoots(Polynomial{{5.0L, 2.0L, 1.0L}});  // s^2 + 2s + 5
    ASSERT_TRUE(roots.has_value());
    ASSERT_EQ(roots->size(), 2u);
    EXPECT_EQ((*roots)[0].real(), (*roots)[1].real());
    EXPECT_EQ((*roots)[0].imag(), -(*roots)[1].imag());
    EXPECT_NEAR(static_cast<double>((*roots)[0].real()), -1.0, 1e-15);
    EXPECT_NEAR(static_cast<double>(std::fabs((*roots)[0].imag())), 2.0, 1e-15);
}

TEST(FindRoots, RootsAtTheOriginAreExactAndTakeTheHighestPositions) {
    const auto cubic = FindRoots(Polynomial{{0.0L, -1.0L, 0.0L, 1.0L}});  // s^3 - s
    ASSERT_TRUE(cubic.has_value());
    ASSERT_EQ(cubic->size(), 3u);
    EXPECT_EQ((*cubic)[2], Root(0.0L, 0.0L));
    EXPECT_EQ(std::count(cubic->begin(), cubic->end(), Root(0.0L, 0.0L)), 1);
    EXPECT_EQ((*cubic)[0].imag(), 0.0L);
    EXPECT_EQ((*cubic)[1].imag(), 0.0L);
    EXPECT_NEAR(static_cast<double>(std::fabs((*cubic)[0].real())), 1.0, 1e-15);
    EXPECT_NEAR(static_cast<double>((*cubic)[0].real() + (*cubic)[1].real()), 0.0, 1e-15);

    Polynomial highPower = NewPolynomial(kMaxRootDegree);  // s^998: the largest degree the arrays hold
    highPower.coefficients.back() = 1.0L;
    const auto zeros = FindRoots(highPower);
    ASSERT_TRUE(zeros.has_value());
    EXPECT_EQ(zeros->size(), static_cast<std::size_t>(kMaxRootDegree));
    EXPECT_EQ(std::count(zeros->begin(), zeros->end(), Root(0.0L, 0.0L)), kMaxRootDegree);
}

TEST(FindRoots, ConstantHasNoRoots) {
    for (const Real c : {4.0L, 0.0L}) {
        const auto roots = FindRoots(Polynomial{{c}});
        ASSERT_TRUE(roots.has_value()) << double(c);
        EXPECT_TRUE(roots->empty()) << double(c);
    }
}

TEST(FindRoots, RefusesWhatItCannotSolve) {
    constexpr Real nan = std::numeric_limits<Real>::quiet_NaN();
    constexpr Real inf = std::numeric_limits<Real>::infinity();
    Polynomial tooHigh = NewPolynomial(kMaxRootDegree + 1);
    tooHigh.coefficients.front() = 1.0L;
    tooHigh.coefficients.back() = 1.0L;
    const struct {
        const char* name;
        Polynomial p;
    } cases[] = {
        {"degree beyond the working arrays", tooHigh},
        {"zero leading coefficient", Polynomial{{1.0L, 2.0L, 0.0L}}},
        {"NaN coefficient", Polynomial{{1.0L, nan, 1.0L}}},
        {"infinite coefficient", Polynomial{{inf, 1.0L, 1.0L}}},
        {"infinite leading coefficient", Polynomial{{1.0L, 1.0L, inf}}},
        {"no coefficients", Polynomial{}},
    };
    for (const auto& c : cases) EXPECT_FALSE(FindRoots(c.p).has_value()) << c.name;
}

// Ten real roots within 10% of each other: the residual test cannot be met, and the search used to
// have no end; now its restarts are limited and the polynomial is refused.
TEST(FindRoots, TightClusterEndsWithinTheRestartLimit) {
    std::vector<Real> coefficients{1.0L};
    for (int k = 0; k < 10; ++k) {
        const Real root = -std::pow(1.01L, static_cast<Real>(k));
        coefficients.push_back(0.0L);
        for (std::size_t j = coefficients.size() - 1; j > 0; --j)
            coefficients[j] = coefficients[j - 1] - root * coefficients[j];
        coefficients[0] = -root * coefficients[0];
    }
    ResetRandom(0);
    EXPECT_FALSE(FindRoots(Polynomial{coefficients}).has_value());
}

}  // namespace
}  // namespace mivo

// FindRoots against NumPy's roots and known roots, its exact conventions and its refusals.
#include "analysis/root_finder.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "fixture_reader.h"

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

// The polynomial of the given roots, multiplied out as the fraction arithmetic does.
Polynomial FromRealRoots(const std::vector<Real>& roots) {
    Polynomial p{{1.0L}};
    for (const Real r : roots) p = MultiplyPolynomials(p, Polynomial{{-r, 1.0L}});
    return p;
}

// Ten real roots within 10% of each other: the search used to have no end and then was refused;
// now it ends with roots near the true ones.
TEST(FindRoots, TightClusterEndsWithRootsNearTheTrueOnes) {
    std::vector<Real> cluster;
    for (int k = 0; k < 10; ++k) cluster.push_back(-std::pow(1.01L, static_cast<Real>(k)));
    const auto found = FindRoots(FromRealRoots(cluster));
    ASSERT_TRUE(found.has_value());
    ExpectSameRoots(*found, std::vector<Root>(cluster.begin(), cluster.end()), 0.05L, "cluster");
}

// Equal lags in series, as typed or multiplied out: every root is the lag's pole, and real.
TEST(FindRoots, RepeatedRootsOfEqualLags) {
    for (int order = 2; order <= 15; ++order) {
        for (const Real pole : {-1.0L, -1.0L / 3.0L, -250.0L}) {
            const auto found = FindRoots(FromRealRoots(std::vector<Real>(static_cast<std::size_t>(order), pole)));
            ASSERT_TRUE(found.has_value()) << order << " at " << double(pole);
            ASSERT_EQ(found->size(), static_cast<std::size_t>(order));
            for (const Root& r : *found) {
                EXPECT_NEAR(double(r.real() / pole), 1.0, 1e-9) << order << " at " << double(pole);
                EXPECT_EQ(r.imag(), 0.0L) << order << " at " << double(pole);
            }
        }
    }
    // 1/(s^7+7s^6+21s^5+35s^4+35s^3+21s^2+7s+1) typed in full, and a double pole beside a triple one.
    const auto typed = FindRoots(Polynomial{{1, 7, 21, 35, 35, 21, 7, 1}});
    ASSERT_TRUE(typed.has_value());
    ExpectSameRoots(*typed, std::vector<Root>(7, Root(-1.0L)), 1e-9L, "typed seventh power");
    const auto mixed = FindRoots(FromRealRoots({-2.0L, -2.0L, -0.5L, -0.5L, -0.5L, 3.0L}));
    ASSERT_TRUE(mixed.has_value());
    ExpectSameRoots(*mixed, {-2.0L, -2.0L, -0.5L, -0.5L, -0.5L, 3.0L}, 1e-9L, "double and triple");
}

// Lags with time constants spread by a factor 1.5: the poles -1/T come back within 1e-6 relative up
// to order 30, and a chain of forty lags spread by 1.2 still gives forty roots near theirs.
TEST(FindRoots, PolesOfLongChainsOfLags) {
    for (int order = 5; order <= 30; order += 5) {
        std::vector<Real> poles;
        for (int k = 0; k < order; ++k) poles.push_back(-1.0L / std::pow(1.5L, static_cast<Real>(k - order / 2)));
        const auto found = FindRoots(FromRealRoots(poles));
        ASSERT_TRUE(found.has_value()) << order;
        for (const Real pole : poles) {
            const auto nearest = std::min_element(found->begin(), found->end(), [&](const Root& x, const Root& y) {
                return std::abs(x - pole) < std::abs(y - pole);
            });
            EXPECT_LE(double(std::abs(*nearest - pole) / std::fabs(pole)), 1e-6) << order << " at " << double(pole);
        }
    }
    std::vector<Real> forty;
    for (int k = 0; k < 40; ++k) forty.push_back(-1.0L / std::pow(1.2L, static_cast<Real>(k - 20)));
    const auto found = FindRoots(FromRealRoots(forty));
    ASSERT_TRUE(found.has_value());
    ExpectSameRoots(*found, std::vector<Root>(forty.begin(), forty.end()), 1e-3L, "forty lags");
}

}  // namespace
}  // namespace mivo

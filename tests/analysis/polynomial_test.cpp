// Polynomial sums, products (against NumPy), long division and evaluation.
#include "analysis/polynomial.h"

#include <vector>

#include <gtest/gtest.h>

#include "fixture_reader.h"
#include "test_support.h"

namespace mivo {
namespace {

TEST(Polynomial, NewPolynomialIsZeroed) {
    // Coefficients are indexed by power of s, constant first, so degree 3 means four entries. The
    // degree follows the vector's size, not its values: four zeros still report 3.
    const Polynomial p = NewPolynomial(3);
    EXPECT_EQ(p.Degree(), 3);
    EXPECT_EQ(p.coefficients, std::vector<Real>(4, 0.0L));
}

TEST(Polynomial, SumsKeepTheLargerDegreeAndTheirLeadingZeros) {
    const Polynomial a{{1.0L, 2.0L, 3.0L}};  // 3s^2 + 2s + 1
    const Polynomial b{{4.0L, 0.0L, 3.0L}};
    // The shorter operand counts as zero where it has no coefficient, so only the constant
    // changes: 1 + 1 = 2.
    EXPECT_EQ(AddPolynomials(a, Polynomial{{1.0L}}).coefficients, (std::vector<Real>{2.0L, 2.0L, 3.0L}));
    // 3 - 3 leaves a zero in the s^2 place and it stays: subtraction does not trim, so callers
    // cannot take the last coefficient as nonzero.
    EXPECT_EQ(SubtractPolynomials(a, b).coefficients, (std::vector<Real>{-3.0L, 2.0L, 0.0L}));
    // With the shorter polynomial on the left, the higher terms must come out negated, not copied.
    EXPECT_EQ(SubtractPolynomials(Polynomial{{1.0L}}, a).coefficients, (std::vector<Real>{0.0L, -2.0L, -3.0L}));
}

TEST(Polynomial, ProductsMatchNumPy) {
    const auto lines = testing::ReadFixture("fixtures/fractions.txt");
    int checked = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // A case line is followed by x, y and their polyproduct, so these sit at offsets 1 to 3;
        // the other result lines are passed over here.
        if (lines[i].keyword != "case") continue;
        const RationalFunction x = testing::FractionFrom(lines.at(i + 1).words);
        const RationalFunction y = testing::FractionFrom(lines.at(i + 2).words);
        const RationalFunction product = testing::FractionFrom(lines.at(i + 3).words);
        ASSERT_EQ(lines[i + 3].keyword, "polyproduct");
        EXPECT_TRUE(testing::SamePolynomial(MultiplyPolynomials(x.numerator, y.numerator), product.numerator, 1e-14L))
            << lines[i].words.at(0);
        ++checked;
    }
    // Without this count, a fixture holding no case lines would let the test pass with nothing
    // compared.
    EXPECT_GT(checked, 0);
}

TEST(Polynomial, LongDivision) {
    // s^3 - 2s^2 + 4 = (s - 3)(s^2 + s + 3) + 13
    const auto division = DividePolynomials(Polynomial{{4.0L, 0.0L, -2.0L, 1.0L}}, Polynomial{{3.0L, 1.0L, 1.0L}});
    EXPECT_EQ(division.quotient.coefficients, (std::vector<Real>{-3.0L, 1.0L}));
    // The remainder keeps one coefficient fewer than the divisor, even when its top one is zero.
    // Taking s times the divisor leaves -3s^2 - 3s + 4; adding 3 times the divisor leaves 0s + 13.
    EXPECT_EQ(division.remainder.coefficients, (std::vector<Real>{13.0L, 0.0L}));

    const auto byConstant = DividePolynomials(Polynomial{{1.0L, 2.0L}}, Polynomial{{4.0L}});
    EXPECT_EQ(byConstant.quotient.coefficients, (std::vector<Real>{0.25L, 0.5L}));
    EXPECT_EQ(byConstant.remainder.coefficients, (std::vector<Real>{0.0L}));
}

// Products of linear factors s - r: every quotient is known exactly from its roots.
Polynomial FromRoots(const std::vector<Real>& roots) {
    // Starting from 1 makes an empty root list give the constant 1, and the leading coefficient
    // stays 1. Roots -1 and -2 give {2, 3, 1}.
    Polynomial p{{1.0L}};
    for (Real r : roots) p = MultiplyPolynomials(p, Polynomial{{-r, 1.0L}});
    return p;
}

TEST(Polynomial, DividesExactlyWhateverSideOfTheUnitCircleTheRootsLie) {
    const struct {
        const char* what;
        std::vector<Real> divisorRoots, quotientRoots;
    } cases[] = {
        {"small roots", {-0.01L, -0.02L, -0.03L, -0.05L}, {-0.04L, -0.07L, -0.011L, -0.013L}},
        {"large roots", {-10.0L, -11.0L, -12.0L, -13.0L, -14.0L, -15.0L}, {-16.0L, -17.0L, -18.0L, -19.0L}},
        {"both sides", {-0.01L, -0.02L, -100.0L, -120.0L}, {-0.03L, -0.05L, -0.07L, -90.0L, -110.0L, -130.0L}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Real> all = c.divisorRoots;
        all.insert(all.end(), c.quotientRoots.begin(), c.quotientRoots.end());
        const auto quotient = DivideExactly(FromRoots(all), FromRoots(c.divisorRoots));
        ASSERT_TRUE(quotient.has_value());
        const Polynomial truth = FromRoots(c.quotientRoots);
        ASSERT_EQ(quotient->Degree(), truth.Degree());
        // The ratio makes the bound relative, which small roots need: their quotient's constant is
        // about 4e-7 beside a leading 1. The roots are negative, so no true coefficient is zero
        // and the division is defined.
        for (std::size_t k = 0; k < truth.coefficients.size(); ++k)
            EXPECT_NEAR(double(quotient->coefficients[k] / truth.coefficients[k]), 1.0, 1e-12) << "s^" << k;
    }
    // A divisor that is not a factor, however near, and one of higher degree.
    EXPECT_FALSE(DivideExactly(FromRoots({-1.0L, -2.0L}), FromRoots({-1.000001L})).has_value());
    EXPECT_FALSE(DivideExactly(FromRoots({-1.0L}), FromRoots({-1.0L, -2.0L})).has_value());
}

TEST(Polynomial, EvaluatesAtComplexPoints) {
    const Polynomial p{{5.0L, 2.0L, 1.0L}};  // s^2 + 2s + 5, zero at -1 + 2j
    // Exact equality is fair because the steps use small integers: (-3 - 4j) + (-2 + 4j) + 5 = 0.
    EXPECT_EQ(EvaluatePolynomial(p, {-1.0L, 2.0L}), std::complex<Real>(0.0L, 0.0L));
    EXPECT_EQ(EvaluatePolynomial(p, {0.0L, 1.0L}), std::complex<Real>(4.0L, 2.0L));
}

}  // namespace
}  // namespace mivo

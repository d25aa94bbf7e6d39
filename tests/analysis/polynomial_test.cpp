// Polynomial sums, products (against NumPy), long division and evaluation.
#include "analysis/polynomial.h"

#include <gtest/gtest.h>

#include "fixture_reader.h"
#include "test_support.h"

namespace mivo {
namespace {

TEST(Polynomial, NewPolynomialIsZeroed) {
    const Polynomial p = NewPolynomial(3);
    EXPECT_EQ(p.Degree(), 3);
    EXPECT_EQ(p.coefficients, std::vector<Real>(4, 0.0L));
}

TEST(Polynomial, SumsKeepTheLargerDegreeAndTheirLeadingZeros) {
    const Polynomial a{{1.0L, 2.0L, 3.0L}};  // 3s^2 + 2s + 1
    const Polynomial b{{4.0L, 0.0L, 3.0L}};
    EXPECT_EQ(AddPolynomials(a, Polynomial{{1.0L}}).coefficients, (std::vector<Real>{2.0L, 2.0L, 3.0L}));
    EXPECT_EQ(SubtractPolynomials(a, b).coefficients, (std::vector<Real>{-3.0L, 2.0L, 0.0L}));
    EXPECT_EQ(SubtractPolynomials(Polynomial{{1.0L}}, a).coefficients, (std::vector<Real>{0.0L, -2.0L, -3.0L}));
}

TEST(Polynomial, ProductsMatchNumPy) {
    const auto lines = testing::ReadFixture("fixtures/fractions.txt");
    int checked = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].keyword != "case") continue;
        const RationalFunction x = testing::FractionFrom(lines.at(i + 1).words);
        const RationalFunction y = testing::FractionFrom(lines.at(i + 2).words);
        const RationalFunction product = testing::FractionFrom(lines.at(i + 3).words);
        ASSERT_EQ(lines[i + 3].keyword, "polyproduct");
        EXPECT_TRUE(testing::SamePolynomial(MultiplyPolynomials(x.numerator, y.numerator), product.numerator, 1e-14L))
            << lines[i].words.at(0);
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

TEST(Polynomial, LongDivision) {
    // s^3 - 2s^2 + 4 = (s - 3)(s^2 + s + 3) + 13
    const auto division = DividePolynomials(Polynomial{{4.0L, 0.0L, -2.0L, 1.0L}}, Polynomial{{3.0L, 1.0L, 1.0L}});
    EXPECT_EQ(division.quotient.coefficients, (std::vector<Real>{-3.0L, 1.0L}));
    EXPECT_EQ(division.remainder.coefficients, (std::vector<Real>{13.0L, 0.0L}));

    const auto byConstant = DividePolynomials(Polynomial{{1.0L, 2.0L}}, Polynomial{{4.0L}});
    EXPECT_EQ(byConstant.quotient.coefficients, (std::vector<Real>{0.25L, 0.5L}));
    EXPECT_EQ(byConstant.remainder.coefficients, (std::vector<Real>{0.0L}));
}

TEST(Polynomial, EvaluatesAtComplexPoints) {
    const Polynomial p{{5.0L, 2.0L, 1.0L}};  // s^2 + 2s + 5, zero at -1 + 2j
    EXPECT_EQ(EvaluatePolynomial(p, {-1.0L, 2.0L}), std::complex<Real>(0.0L, 0.0L));
    EXPECT_EQ(EvaluatePolynomial(p, {0.0L, 1.0L}), std::complex<Real>(4.0L, 2.0L));
}

}  // namespace
}  // namespace mivo

// NormaliseFraction's rules and the fraction operations, against NumPy's unreduced results.
#include "analysis/rational_function.h"

#include <limits>

#include <gtest/gtest.h>

#include "fixture_reader.h"
#include "test_support.h"

namespace mivo {
namespace {

// Builds the fraction as given, constants first, without normalising it. The tests rely on this to
// pass in reducible, badly scaled or invalid forms.
RationalFunction Fraction(std::vector<Real> numerator, std::vector<Real> denominator) {
    return {Polynomial{std::move(numerator)}, Polynomial{std::move(denominator)}};
}

TEST(NormaliseFraction, StoredForms) {
    // Each row pairs an input with the exact coefficients expected. A constant numerator is
    // divided out, so 2/(s^2+3s+2) becomes 1/(0.5s^2+1.5s+1). Otherwise a denominator of a single
    // term is divided out, so (s+2)/(4s) becomes (0.25s+0.5)/s. In 100s/(200s+400) neither
    // applies, and both polynomials are divided by 100, the numerator's largest coefficient.
    const struct {
        const char* name;
        RationalFunction in;
        std::vector<Real> numerator, denominator;
    } cases[] = {
        {"common power of s: s(s+1)/s", Fraction({0, 1, 1}, {0, 1}), {1, 1}, {1}},
        {"exact division: (s^2-1)/(s+1)", Fraction({-1, 0, 1}, {1, 1}), {-1, 1}, {1}},
        {"single numerator term divided out: 2/(s^2+3s+2)", Fraction({2}, {2, 3, 1}), {1}, {1, 1.5L, 0.5L}},
        {"monomial denominator divided out: (s+2)/(4s)", Fraction({2, 1}, {0, 4}), {0.5L, 0.25L}, {0, 1}},
        {"scaled by the largest coefficient: 100s/(200s+400)", Fraction({0, 100}, {400, 200}), {0, 1}, {4, 2}},
        {"negative denominator negated: (s+1)/(-s-2)", Fraction({1, 1}, {-2, -1}), {-1, -1}, {2, 1}},
        {"constant: 3/2", Fraction({3}, {2}), {1.5L}, {1}},
        {"insignificant leading terms dropped", Fraction({1, 1, 1e-30L}, {1, 2, 1e-30L}), {1, 1}, {1, 2}},
        {"tiny constant goes with the common power of s", Fraction({1e-20L, 1}, {0, 0, 1}), {1}, {0, 1}},
        {"a small gain is not zero: 1e-9/(s+1)", Fraction({1e-9L}, {1, 1}), {1}, {1e9L, 1e9L}},
        {"a small denominator is a large gain: 1/(1e-20 s)", Fraction({1}, {0, 1e-20L}), {1}, {0, 1e-20L}},
        {"zero numerator of higher degree", Fraction({0, 0, 0}, {3, 1}), {0}, {1}},
    };
    for (const auto& c : cases) {
        const auto out = NormaliseFraction(c.in);
        ASSERT_TRUE(out.has_value()) << c.name;
        EXPECT_TRUE(testing::StoredAs(*out, c.numerator, c.denominator)) << c.name;
        // A zero result is settled by its stored form 0/1 alone; other results must also keep the
        // input's value.
        if (out->numerator.coefficients != std::vector<Real>{0}) {
            // Comparing cross products ignores a common scale or factor, so a reduced result can
            // be held against its raw input. The tolerance is relative to the largest coefficient,
            // which lets the dropped 1e-30 and 1e-20 terms pass.
            EXPECT_TRUE(testing::SameFraction(*out, c.in, 1e-15L)) << c.name;
        }
    }
}

// A negative leading denominator coefficient negates both polynomials, also where a constant
// numerator is divided out.
TEST(NormaliseFraction, NegativeLeadingDenominatorCoefficientNegatesBoth) {
    // In the second row the numerator divides the denominator, leaving 1/(-s-2), and the sign then
    // moves up to give -1/(s+2). The first row becomes 1/(-0.5s-0.5) before both signs change. In
    // the third the denominator ends as 1, so the minus stays in the numerator.
    const struct {
        RationalFunction in;
        std::vector<Real> numerator, denominator;
    } cases[] = {
        {Fraction({2}, {-1, -1}), {-1}, {0.5L, 0.5L}},   // 2/(-s-1) = -2/(s+1)
        {Fraction({1, 1}, {-2, -3, -1}), {-1}, {2, 1}},  // (s+1)/(-s^2-3s-2) = -1/(s+2)
        {Fraction({-3, -6}, {1, 2}), {-3}, {1}},         // an exact quotient with a positive divisor
    };
    for (const auto& c : cases) {
        const auto out = NormaliseFraction(c.in);
        ASSERT_TRUE(out.has_value());
        // Negating only one of the two polynomials would give cross products of opposite sign and
        // fail here, before the stored form is looked at.
        EXPECT_TRUE(testing::SameFraction(*out, c.in, 1e-18L));
        EXPECT_TRUE(testing::StoredAs(*out, c.numerator, c.denominator));
    }
}

TEST(NormaliseFraction, RefusesWhatIsNotAFraction) {
    constexpr Real nan = std::numeric_limits<Real>::quiet_NaN();
    constexpr Real inf = std::numeric_limits<Real>::infinity();
    // The denominator {0, 0} has degree 1 by its size but is zero in value, so a refusal has to
    // look at the coefficients and not at the degree. The empty numerator has no coefficient to
    // look at.
    const struct {
        const char* name;
        RationalFunction in;
    } cases[] = {
        {"zero denominator", Fraction({1}, {0, 0})},
        {"zero over zero", Fraction({0}, {0})},
        {"NaN", Fraction({nan}, {1})},
        {"infinity in the denominator", Fraction({1}, {1, inf})},
        {"empty numerator", RationalFunction{Polynomial{}, Polynomial{{1}}}},
    };
    for (const auto& c : cases) EXPECT_FALSE(NormaliseFraction(c.in).has_value()) << c.name;
}

TEST(Fractions, MatchNumPyResults) {
    const auto lines = testing::ReadFixture("fixtures/fractions.txt");
    int checked = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].keyword != "case") continue;
        const std::string& name = lines[i].words.at(0);
        const RationalFunction x = testing::FractionFrom(lines.at(i + 1).words);
        const RationalFunction y = testing::FractionFrom(lines.at(i + 2).words);
        // The number of result lines may differ between cases, so they are read until the next
        // case line or the end of the fixture.
        for (std::size_t j = i + 3; j < lines.size() && lines[j].keyword != "case"; ++j) {
            const std::string& operation = lines[j].keyword;
            // An operation keyword that none of the branches knows leaves this empty and fails the
            // assertion below, so a misspelt line is not skipped silently.
            std::optional<RationalFunction> result;
            if (operation == "sum") result = AddFractions(x, y);
            if (operation == "difference") result = SubtractFractions(x, y);
            if (operation == "product") result = MultiplyFractions(x, y);
            if (operation == "quotient") result = DivideFractions(x, y);
            // This line holds a bare polynomial product, which the polynomial tests compare; it
            // must be left before the assertion, since no branch gives it a result.
            if (operation == "polyproduct") continue;
            ASSERT_TRUE(result.has_value()) << name << " " << operation;
            const RationalFunction expected = testing::FractionFrom(lines[j].words);
            // The expected fraction is unreduced while the result is normalised, so their
            // coefficients may differ by a common scale and only their values can be compared.
            EXPECT_TRUE(testing::SameFraction(*result, expected, 1e-13L)) << name << " " << operation;
            // Random polynomials have no common factor, so the degrees stay those of the formulas.
            EXPECT_EQ(result->numerator.Degree(), expected.numerator.Degree()) << name << " " << operation;
            EXPECT_EQ(result->denominator.Degree(), expected.denominator.Degree()) << name << " " << operation;
            ++checked;
        }
    }
    EXPECT_GT(checked, 0);
}

TEST(Fractions, OperandsAreNotChangedAndCancellationGivesZeroOverOne) {
    const RationalFunction x = Fraction({1, 2}, {3, 4, 5});
    const RationalFunction copy = x;
    const auto difference = SubtractFractions(x, x);
    ASSERT_TRUE(difference.has_value());
    // The difference must come back as 0/1 and not as zero over x's quadratic, because
    // IsZeroFraction accepts only a constant numerator.
    EXPECT_TRUE(testing::StoredAs(*difference, {0}, {1}));
    EXPECT_TRUE(IsZeroFraction(*difference));
    // The copy was taken before the subtraction, so normalising or scaling x in place would show
    // up here.
    EXPECT_TRUE(testing::StoredAs(x, copy.numerator.coefficients, copy.denominator.coefficients));
    // 0.1/(s+1) - 0.3/(3s+3): the same value by another rounding; what is left is noise.
    const auto rounded = SubtractFractions(Fraction({0.1}, {1, 1}), Fraction({0.3}, {3, 3}));
    ASSERT_TRUE(rounded.has_value());
    // The literals are doubles, so a third of 0.3 misses 0.1 by about 1e-17 where Real is wider
    // than double. That residue must be stored as zero, not as a tiny gain.
    EXPECT_TRUE(testing::StoredAs(*rounded, {0}, {1}));
}

// Slow plants: the coefficients of five lags of 100 s spread over ten decades; the product keeps
// its gain and its order however small its numerator is against s^5.
TEST(Fractions, ProductsOfSlowLagsKeepTheirGain) {
    RationalFunction w = ConstantFraction(1.0L);
    for (int i = 0; i < 6; ++i) {
        // Each turn feeds the normalised result back in, so a term dropped or rescaled wrongly in
        // one step carries on into the next. After six turns the leading coefficient is 100^6 =
        // 1e12 times the constant.
        const auto next = MultiplyFractions(w, Fraction({1}, {1, 100}));
        ASSERT_TRUE(next.has_value());
        w = *next;
    }
    EXPECT_EQ(w.denominator.Degree(), 6);
    // At s = 0 only the constants count. Losing the denominator's small constant as noise would
    // turn the lags into an integrator, with no finite gain here.
    EXPECT_NEAR(double(EvaluateFraction(w, {0.0L, 0.0L}).real()), 1.0, 1e-15);
    // At this point 100s + 1 = 1 + j, and (1 + j)^6 = -8j, so the expected value is 0.125j.
    const std::complex<Real> at001 = std::pow(std::complex<Real>(1.0L, 1.0L), -6);  // s = 0.01j
    EXPECT_NEAR(double(std::abs(EvaluateFraction(w, {0.0L, 0.01L}) - at001)), 0.0, 1e-15);
    // With s in the numerator the denominator's constant is no common power of s.
    const auto derivative = MultiplyFractions(Fraction({0, 1}, {1}), w);
    ASSERT_TRUE(derivative.has_value());
    // Numerator degree 1 together with denominator degree 6 shows that s was not cancelled against
    // the small constant; a cancellation would lower both by one.
    EXPECT_EQ(derivative->numerator.Degree(), 1);
    EXPECT_EQ(derivative->denominator.Degree(), 6);
    EXPECT_NEAR(
        double(std::abs(EvaluateFraction(*derivative, {0.0L, 0.01L}) - std::complex<Real>(0.0L, 0.01L) * at001)), 0.0,
        1e-17);
}

TEST(Fractions, CommonFactorsCancelAsPowersOfSOrWhereOnePartDividesAnother) {
    // (s+2)(s+3)/(s+1) * (s+1)/(s+2): exact division leaves s+3.
    const auto product = MultiplyFractions(Fraction({6, 5, 1}, {1, 1}), Fraction({1, 1}, {2, 1}));
    ASSERT_TRUE(product.has_value());
    EXPECT_TRUE(testing::StoredAs(*product, {3, 1}, {1}));
    // (s+1)/(s+2) * (s+3)/(s+1): the numerator s+1 divides the other denominator and goes.
    const auto cancelled = MultiplyFractions(Fraction({1, 1}, {2, 1}), Fraction({3, 1}, {1, 1}));
    ASSERT_TRUE(cancelled.has_value());
    EXPECT_TRUE(testing::StoredAs(*cancelled, {3, 1}, {2, 1}));
    // (s+1)(s+2)/(s+3) * 1/((s+1)(s+4)): neither part divides the other, and no gcd is sought.
    const auto kept = MultiplyFractions(Fraction({2, 3, 1}, {3, 1}), Fraction({1}, {4, 5, 1}));
    ASSERT_TRUE(kept.has_value());
    // The factor s+1 is still in both polynomials, so the degrees are those of the plain products:
    // 2 over 1 + 2.
    EXPECT_EQ(kept->numerator.Degree(), 2);
    EXPECT_EQ(kept->denominator.Degree(), 3);
    // 1/(s+1) + 1/((s+1)(s+2)) over the larger denominator: (s+3)/((s+1)(s+2)).
    const auto sum = AddFractions(Fraction({1}, {1, 1}), Fraction({1}, {2, 3, 1}));
    ASSERT_TRUE(sum.has_value());
    // The plain product of the denominators would have degree 3. Degree 2 shows that (s+1)(s+2)
    // served as the common denominator, being a multiple of s+1.
    EXPECT_EQ(sum->denominator.Degree(), 2);
    // At s = j the numerator s+3 is 3 + j and the denominator is (1 + j)(2 + j) = 1 + 3j.
    EXPECT_NEAR(static_cast<double>(std::abs(EvaluateFraction(*sum, {0.0L, 1.0L}) -
                                             std::complex<Real>(3.0L, 1.0L) / std::complex<Real>(1.0L, 3.0L))),
                0.0, 1e-15);
    // s/(s+1) / (s/(s+2)): the common power of s goes.
    const auto quotient = DivideFractions(Fraction({0, 1}, {1, 1}), Fraction({0, 1}, {2, 1}));
    ASSERT_TRUE(quotient.has_value());
    EXPECT_TRUE(testing::StoredAs(*quotient, {2, 1}, {1, 1}));
}

TEST(Fractions, MathFaultsAreRefused) {
    const RationalFunction one = ConstantFraction(1.0L);
    const RationalFunction zero = ConstantFraction(0.0L);
    EXPECT_FALSE(DivideFractions(one, zero).has_value()) << "1 / 0";
    EXPECT_FALSE(DivideFractions(zero, zero).has_value()) << "0 / 0 must not become 0";
    // IsZeroFraction does not count {0, 0} as zero, so the refusal cannot rest on that check
    // alone.
    EXPECT_FALSE(DivideFractions(one, Fraction({0, 0}, {1})).has_value()) << "zero numerator of degree 1";
    // The square, 1e6000, exceeds the largest 80-bit long double, about 1.2e4932, while 1e3000
    // itself fits.
    const RationalFunction huge = ConstantFraction(1e3000L);
    EXPECT_FALSE(MultiplyFractions(huge, huge).has_value()) << "overflow";
    EXPECT_FALSE(AddFractions(Fraction({1}, {1e3000L}), Fraction({1}, {1e3000L})).has_value())
        << "overflow of the common denominator";
    RationalFunction highPower{NewPolynomial(40000), Polynomial{{1}}};
    // Until this line every coefficient is zero; setting the last one makes the polynomial
    // s^40000, and the product would have degree 80000.
    highPower.numerator.coefficients.back() = 1.0L;
    EXPECT_FALSE(MultiplyFractions(highPower, highPower).has_value()) << "degree beyond what the root finder takes";
}

TEST(Fractions, IsZeroFraction) {
    EXPECT_TRUE(IsZeroFraction(ConstantFraction(0.0L)));
    // These two values bracket the threshold: a constant of 1e-16 counts as zero, one of 1e-14
    // does not.
    EXPECT_TRUE(IsZeroFraction(ConstantFraction(1e-16L)));
    EXPECT_FALSE(IsZeroFraction(ConstantFraction(1e-14L)));
    EXPECT_FALSE(IsZeroFraction(Fraction({0, 0}, {1})));  // only a constant numerator counts
}

}  // namespace
}  // namespace mivo

// The polynomial and factored texts of W(s), as exact strings.
#include "analysis/transfer_function_text.h"

#include <gtest/gtest.h>

#include "model/random.h"

namespace mivo {
namespace {

// Coefficients go in rising powers of s: {2, 3, 1} is s^2+3*s+2. Nothing is scaled or trimmed
// here, so a case that needs it calls NormaliseFraction itself.
RationalFunction Fraction(std::vector<Real> numerator, std::vector<Real> denominator) {
    return {Polynomial{std::move(numerator)}, Polynomial{std::move(denominator)}};
}

// The first case is divided by its constant term 2, giving 0.5*s^2+1.5*s+1. Coefficients of 1e-13
// vanish from the text and 0.99999 prints as a plain s, but 2e-6 is kept and switches to exponent
// notation with its leading space.
TEST(FormatPolynomialForm, Texts) {
    const struct {
        RationalFunction w;
        Real delay;
        const char* text;
    } cases[] = {
        {*NormaliseFraction(Fraction({2}, {2, 3, 1})), 0.0L, "WAB(s)=(1)/(0.5*s^2+1.5*s+1)"},
        {Fraction({1}, {0, 1}), 0.0L, "WAB(s)=(1)/(s)"},
        {ConstantFraction(0.0L), 0.0L, "WAB(s)=(0)/(1)"},
        {Fraction({1}, {0, 1}), 0.1L, "WAB(s)=exp(-0.1*s)*(1)/(s)"},
        {Fraction({1, -1, 0, 2.5L}, {-3, 1, -1}), 0.0L, "WAB(s)=(2.5*s^3-s+1)/(-s^2+s-3)"},
        {Fraction({1, 1, 1e-13L}, {1e-13L, 0, 1}), 0.0L, "WAB(s)=(s+1)/(s^2)"},
        {Fraction({0, 0.99999L}, {0.5L, -1.00001L}), 0.0L, "WAB(s)=(s)/(-s+0.5)"},
        {Fraction({0, 2e-6L}, {1, 1}), 0.0L, "WAB(s)=( 2.00000E-0006*s)/(s+1)"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatPolynomialForm('A', 'B', c.w, c.delay), c.text);
}

TEST(FormatFactoredForm, TextFromTheRootFinder) {
    // Restarts the random sequence, so the outcome does not depend on what earlier tests have
    // drawn.
    ResetRandom(0);
    const auto zpf = ToZeroPoleForm(*NormaliseFraction(Fraction({2}, {2, 3, 1})));
    ASSERT_TRUE(zpf.has_value());
    const std::string text = FormatFactoredForm('A', 'B', *zpf, 0.0L);
    // The roots -1 and -2 may be found in either order, and the factors follow that order, so both
    // texts are right.
    EXPECT_TRUE(text == "WAB(s)=1/((s+1)*(0.5*s+1))" || text == "WAB(s)=1/((0.5*s+1)*(s+1))") << text;
}

// A real root r becomes a factor with constant term 1 and its scale moves into the gain:
// 3*s^2/(s+4) gives 3/4 = 0.75 and 0.25*s+1. A conjugate pair merges into one quadratic, so
// -1+-2j, s^2+2*s+5, gives 0.2 in front. A complex root without its partner stays unscaled, as
// s+1-j*2.
TEST(FormatFactoredForm, Texts) {
    // A root at zero cannot be scaled to constant term 1, so it is written as a power of s.
    const Root origin(0.0L, 0.0L);
    const struct {
        ZeroPoleForm zpf;
        Real delay;
        const char* text;
    } cases[] = {
        {{1.0L, 0.0L, {}, {origin}}, 0.0L, "WAB(s)=1/(s)"},
        {{1.0L, 0.0L, {}, {origin}}, 0.1L, "WAB(s)=1*exp(-0.1*s)/(s)"},
        {{3.0L, 0.0L, {origin, origin}, {Root(-4.0L, 0.0L)}}, 0.0L, "WAB(s)=0.75*s^2/((0.25*s+1))"},
        {{-2.0L, 0.0L, {Root(1.0L, 0.0L)}, {Root(-2.0L, 0.0L)}}, 0.0L, "WAB(s)=(-s+1)/((0.5*s+1))"},
        {{-1.0L, 0.0L, {}, {Root(-1.0L, 0.0L)}}, 0.0L, "WAB(s)=-1/((s+1))"},
        {{1.0L, 0.0L, {}, {Root(-1.0L, 2.0L), Root(-1.0L, -2.0L)}}, 0.0L, "WAB(s)=0.2*1/((0.2*s^2+0.4*s+1))"},
        {{5.0L, 0.0L, {}, {Root(-1.0L, 2.0L), Root(-1.0L, -2.0L)}}, 0.0L, "WAB(s)=1/((0.2*s^2+0.4*s+1))"},
        {{1.0L, 0.0L, {}, {Root(0.5L, 0.5L), Root(0.5L, -0.5L)}}, 0.0L, "WAB(s)=2*1/((2*s^2-2*s+1))"},
        {{1.0L, 0.0L, {}, {Root(-0.5L, 0.5L), Root(-0.5L, -0.5L)}}, 0.0L, "WAB(s)=2*1/((2*s^2+2*s+1))"},
        {{1.0L, 0.0L, {}, {Root(-1.0L, 0.0L), Root(-0.5L, 0.5L), Root(-0.5L, -0.5L), origin}},
         0.0L,
         "WAB(s)=2*1/(s*(2*s^2+2*s+1)*(s+1))"},
        {{1.0L, 0.0L, {Root(-1.0L, 2.0L)}, {Root(0.0L, 1.0L)}}, 0.0L, "WAB(s)=(s+1-j*2)/((s-j))"},
        {{1.0L, 0.0L, {Root(1.0L, -3.0L)}, {Root(-1.0L, 0.0L)}}, 0.0L, "WAB(s)=(s-1+j*3)/((s+1))"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatFactoredForm('A', 'B', c.zpf, c.delay), c.text);
}

// The pair of 1/(s^2+4) has b = 0; the rules used to write "(0.25*s^20*s+1)".
TEST(FormatFactoredForm, UndampedPairHasNoSTerm) {
    // The s coefficient is -2*1e-17/4, about -5e-18, and has to be dropped together with its sign;
    // 1/4 becomes both the s^2 coefficient and the gain.
    const ZeroPoleForm undamped{1.0L, 0.0L, {}, {Root(1e-17L, 2.0L), Root(1e-17L, -2.0L)}};
    EXPECT_EQ(FormatFactoredForm('C', 'D', undamped, 0.0L), "WCD(s)=0.25*1/((0.25*s^2+1))");
    // Roots of modulus 1 give an s^2 coefficient of 1, which is left unprinted.
    const ZeroPoleForm unit{1.0L, 0.0L, {Root(0.0L, 1.0L), Root(0.0L, -1.0L)}, {Root(-1.0L, 0.0L)}};
    EXPECT_EQ(FormatFactoredForm('A', 'L', unit, 0.0L), "WAL(s)=(s^2+1)/((s+1))");
}

}  // namespace
}  // namespace mivo

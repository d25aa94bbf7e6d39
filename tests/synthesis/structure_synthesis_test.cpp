// Synthesis of a chain from a typed W(s): the elements each kind of root gives, the refusals, and the
// round trip of the new schema's W(s) for known and random zero-pole-gain functions.
#include "synthesis/structure_synthesis.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "analysis/transfer_function_parser.h"
#include "blocks/block_library.h"
#include "model/error_state.h"
#include "model/random.h"
#include "support/scripted_user_interface.h"
#include "synthesis/structure_commands.h"
#include "synthesis_test_support.h"

namespace mivo {
namespace {

// Drives synthesis from typed text in two ways. The narrow tests parse a function, put it into
// zero-pole form and look at the element list CollectLinearElements fills, or at the errorCode it
// leaves when it refuses. The round-trip tests hand the parsed function to SynthesiseFromTransfer,
// put a generator before the resulting chain, derive W(s) from its blocks and compare the
// frequency responses. The block library is installed once for the suite, before a chain can be
// built from it. errorCode outlives a call, so it is cleared after each test.
class StructureSynthesisTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InstallBlockLibrary(); }
    void TearDown() override { ClearError(); }

    testing::ScriptedUserInterface ui;
    AnalysisContext context;
};

// A status other than ok is recorded with EXPECT, because the ASSERT macros cannot be used in a
// function that returns a value. The test then goes on with whatever value the parser left.
RationalFunction Parsed(const std::string& text) {
    const auto parsed = ParseTransferFunction(text);
    EXPECT_EQ(parsed.status, ParseStatus::ok) << text;
    return parsed.value;
}

// If the conversion fails, an empty form is returned instead of dereferencing an empty optional,
// so the test reports a failure and does not crash.
ZeroPoleForm FormOf(const std::string& text) {
    auto form = ToZeroPoleForm(Parsed(text));
    EXPECT_TRUE(form) << text;
    return form ? *form : ZeroPoleForm{};
}

TEST_F(StructureSynthesisTest, ElementsOfEachKindOfRoot) {
    // Expected parameters come from rewriting each function by hand. 4*(s+2) is 8*(0.5s+1), so
    // time 0.5 and gain 8. 1/(s^2+4) is 0.25/(0.25s^2+1), so time 0.5, damping 0, gain 0.25.
    // (s+1)*(s+2)/s is 3 + 2/s + s. (s+1)*(s+2) is 2 + 3s + s^2, and its third parameter is 1/3
    // because the second derivative passes through both differentiators: 3 * 1/3 = 1. In
    // (s+1)/((s+1)*(s+3)) the common factor cancels and a single lag is left.
    const struct {
        const char* w;
        ElementList elements;
    } cases[] = {
        {"1", {}},
        {"2", {{kProportionalCode, {2, 0, 0, 0}, {}}}},
        {"1/(s+1)", {{kAperiodicCode, {1, 1, 0, 0}, {}}}},
        {"3/(2*s+1)", {{kAperiodicCode, {2, 3, 0, 0}, {}}}},
        {"(s+1)/s", {{kPiGroupCode, {1, 1, 0, 0}, {}}}},
        {"(s+1)*(s+2)/s", {{kPidGroupCode, {3, 2, 1, 0}, {}}}},
        {"1/s^2", {{kIntegratorCode, {1, 0, 0, 0}, {}}, {kIntegratorCode, {1, 0, 0, 0}, {}}}},
        {"s", {{kDifferentiatorCode, {1, 0, 0, 0}, {}}}},
        {"(s+1)*(s+2)", {{kPddGroupCode, {2, 3, 1.0 / 3, 0}, {}}}},
        {"(s+1)/((s+1)*(s+3))", {{kAperiodicCode, {1.0 / 3, 1.0 / 3, 0, 0}, {}}}},
        {"1/(s^2+s+1)", {{kOscillatoryCode, {1, 0.5, 1, 0}, {}}}},
        {"1/(s^2+1)", {{kOscillatoryCode, {1, 0, 1, 0}, {}}}},  // undamped: the damping may be 0
        {"1/(s^2+4)/(s+1)", {{kAperiodicCode, {1, 1, 0, 0}, {}}, {kOscillatoryCode, {0.5, 0, 0.25, 0}, {}}}},
        {"4*(s+2)", {{kForcingLinkCode, {0.5, 8, 0, 0}, {}}}},
        // A pair with an owed integration is a PID group: (s^2+2s+5)/s = 2 + 5/s + s.
        {"(s^2+2*s+5)/s", {{kPidGroupCode, {2, 5, 1, 0}, {}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.w);
        ElementList elements;
        ASSERT_TRUE(CollectLinearElements(FormOf(c.w), 0.0L, elements)) << int{errorCode};
        // The sizes must agree before the loop, which indexes both lists by the same i.
        ASSERT_EQ(elements.size(), c.elements.size());
        for (std::size_t i = 0; i < elements.size(); ++i) {
            EXPECT_EQ(elements[i].type, c.elements[i].type) << "element " << i;
            for (std::size_t p = 0; p < 4; ++p)
                EXPECT_NEAR(elements[i].params[p], c.elements[i].params[p], 1e-9)
                    << "element " << i << " parameter " << p;
        }
    }
}

// The whole gain of 5 moves to the delay link, whose parameters are the time 0.5 and the gain 5.
// The lag after it is left with gain 1, so the product over the chain is still 5.
TEST_F(StructureSynthesisTest, DelayComesFirstAndTakesTheGain) {
    ElementList elements;
    ASSERT_TRUE(CollectLinearElements(FormOf("5/(s+1)"), 0.5L, elements));
    ASSERT_EQ(elements.size(), 2u);
    EXPECT_EQ(elements[0].type, kDelayLinkCode);
    EXPECT_DOUBLE_EQ(elements[0].params[0], 0.5);
    EXPECT_DOUBLE_EQ(elements[0].params[1], 5.0);
    EXPECT_EQ(elements[1].type, kAperiodicCode);
    EXPECT_DOUBLE_EQ(elements[1].params[1], 1.0);
}

TEST_F(StructureSynthesisTest, UnbuildableFunctionsAreRefused) {
    // A refusal is told apart by its code, so each case pairs the text with the code it must
    // leave. In the last case both factors fit a double, but their product, 1e616, is far past the
    // largest one, about 1.8e308.
    const struct {
        const char* w;
        int code;
    } cases[] = {
        {"1/(s-1)", 33},            // an unstable real pole
        {"s-1", 32},                // a real zero in the right half-plane
        {"(0-1)*(s+1)*(s+2)", 33},  // the negative gain enters the test of the zero pair
        {"(s^2-2*s+5)", 33},        // a zero pair in the right half-plane
        {"1/(s^2-s+1)", 33},        // an unstable pole pair
        {"1e308*1e308/(s+1)", 18},  // a gain beyond the range of a block's parameter
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.w);
        // Without this, the code left by the previous case could satisfy the check of the next
        // one.
        ClearError();
        ElementList elements;
        EXPECT_FALSE(CollectLinearElements(FormOf(c.w), 0.0L, elements));
        EXPECT_EQ(errorCode, c.code);
    }
}

// The two poles of the plant become two zeros, and the gain becomes 1 / 2 / 0.5 = 1. The pole list
// stays empty: the added integration shows only as the phase offset of -pi/2.
TEST_F(StructureSynthesisTest, RegulatorInversion) {
    ZeroPoleForm form = FormOf("2/((s+1)*(s+4))");
    InvertForRegulator(form, 0.5L);
    EXPECT_NEAR(static_cast<double>(form.gain), 1.0, 1e-15);  // 1 / K / t
    EXPECT_NEAR(static_cast<double>(form.phaseOffset), -std::numbers::pi / 2, 1e-15);
    EXPECT_EQ(form.zeros.size(), 2u);
    EXPECT_TRUE(form.poles.empty());
}

// The typed W(s), its chain laid out, and W(s) derived again from the chain's blocks.
void ExpectRoundTrip(const RationalFunction& w, AnalysisContext& context) {
    SynthesisResult built = SynthesiseFromTransfer(w, context);
    // An ASSERT here leaves this helper only, not the calling test, so the loops that call it go
    // on with their next function.
    ASSERT_FALSE(built.fault) << built.fault.Describe();
    ASSERT_TRUE(built.schema);
    testing::FeedChain(*built.schema);
    testing::Response derived;
    ASSERT_TRUE(testing::DeriveResponse(*built.schema, derived));
    EXPECT_TRUE(testing::SameResponse(derived, testing::ResponseOf(w)));
}

TEST_F(StructureSynthesisTest, TypedFunctionsRoundTrip) {
    // Responses are compared, not coefficients, so (s+1)/((s+1)*(s+3)) passes although its chain
    // is built without the cancelled factor.
    for (const char* w :
         {"2", "1/(s+1)", "3/(2*s+1)", "(s+1)/s", "(s+1)*(s+2)/s", "1/s^2", "s", "(s+1)*(s+2)", "(s+1)/((s+1)*(s+3))",
          "1/(s^2+s+1)", "4*(s+2)", "(s^2+2*s+5)/s", "5*(s+0.5)*(s^2+2*s+5)/(s*(s+1)*(s^2+0.4*s+4)*(0.1*s+1))",
          "(s^2+s+2)/(s^2*(s+3))", "s^2*(s+1)/((s+2)*(s+3)*(s+4))", "(s+1)*(s+2)*(s+3)/(s*(s^2+0.2*s+1))"}) {
        SCOPED_TRACE(w);
        ExpectRoundTrip(Parsed(w), context);
    }
    EXPECT_TRUE(ui.analysisErrors.empty());
}

Polynomial FromRoots(const std::vector<Root>& roots) {
    // Starting from the constant 1 makes an empty root list give the polynomial 1, which is what a
    // function without zeros needs.
    Polynomial p{{1.0L}};
    for (std::size_t i = 0; i < roots.size(); ++i) {
        if (roots[i].imag() == 0.0L) {
            p = MultiplyPolynomials(p, Polynomial{{-roots[i].real(), 1.0L}});
        } else {  // with its conjugate
            // Coefficients run from the constant term upwards. The root -1+2j gives 5, 2, 1, that
            // is s^2+2s+5, so one complex entry raises the degree by two.
            p = MultiplyPolynomials(p, Polynomial{{std::norm(roots[i]), -2 * roots[i].real(), 1.0L}});
        }
    }
    return p;
}

// Distinct stable roots: real ones and the upper halves of conjugate pairs.
std::vector<Root> RandomRoots(std::mt19937& random, int degree, bool integrator) {
    // The real parts stay at or below -0.2, which keeps these roots off the imaginary axis. Only
    // the integrator's root lies on it, at 0.
    std::uniform_real_distribution<double> re(-4.0, -0.2), im(0.3, 3.0), coin(0.0, 1.0);
    std::vector<Root> roots;
    int left = degree;
    if (integrator && left > 0) {
        roots.emplace_back(0.0L, 0.0L);
        --left;
    }
    while (left > 0) {
        // `left` counts degree, not entries. A pair is drawn only while two degrees remain, so the
        // product has exactly the degree asked for.
        if (left >= 2 && coin(random) < 0.5) {
            roots.emplace_back(re(random), im(random));
            left -= 2;
        } else {
            roots.emplace_back(re(random), 0.0L);
            --left;
        }
    }
    return roots;
}

TEST_F(StructureSynthesisTest, RandomStableZeroPoleGainFunctionsRoundTrip) {
    std::mt19937 random(20261220);
    std::uniform_int_distribution<int> poleCount(1, 6);
    std::uniform_real_distribution<double> gain(0.2, 20.0), coin(0.0, 1.0);
    for (int trial = 0; trial < 40; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        ResetRandom(static_cast<std::uint32_t>(trial));
        const int poles = poleCount(random);
        // There are never more zeros than poles, so the numerator's degree does not exceed the
        // denominator's.
        const int zeros = std::uniform_int_distribution<int>(0, poles)(random);
        const auto zeroRoots = RandomRoots(random, zeros, false);
        const auto poleRoots = RandomRoots(random, poles, coin(random) < 0.3);
        Polynomial numerator = FromRoots(zeroRoots);
        for (Real& c : numerator.coefficients) c *= gain(random);
        auto w = NormaliseFraction({numerator, FromRoots(poleRoots)});
        ASSERT_TRUE(w);
        ExpectRoundTrip(*w, context);
    }
}

}  // namespace
}  // namespace mivo

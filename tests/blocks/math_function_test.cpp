// The mathematical function blocks against <cmath>, on both sides of every guarded boundary; maximum,
// minimum, the divider and the two-argument arc tangent with their input rules.
#include "block_test_support.h"

#include "model/error_state.h"
#include "model/part_registry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace mivo::blocktest {
namespace {

using MathFunction = BlockLibraryTest;

// The double nearest to pi, so kPi / 2 misses the true pole of the tangent and std::tan would
// return a huge finite number there. The 1000 expected at that point can only come from the
// block's own guard.
constexpr double kPi = std::numbers::pi;

// AsBlock is asked while `part` still owns the object, so the throw leaks nothing; only a part
// known to be a block is released and cast.
std::unique_ptr<Block> MakeBlock(TypeCode code) {
    std::unique_ptr<Part> part = CreatePart(code);
    if (!AsBlock(part.get())) throw std::logic_error("not a block");
    return std::unique_ptr<Block>(static_cast<Block*>(part.release()));
}

// A block whose inputs are held sources the test sets.
struct Fed {
    // The block keeps raw pointers into this array, so a Fed must not be moved once Input has been
    // called. Being declared before `block`, the sources are also destroyed after it.
    HeldSource sources[kSideCount];
    std::unique_ptr<Block> block;

    explicit Fed(TypeCode code) : block(MakeBlock(code)) {}
    // Connects the side as well as setting its value. A second call for the same side just
    // replaces the value, and returning the object lets calls be chained.
    Fed& Input(int side, double value, std::uint8_t stepped = 0) {
        sources[side].output = value;
        sources[side].stepped = stepped;
        block->inputs[static_cast<std::size_t>(side)] = &sources[side];
        return *this;
    }
    double Tick() {
        block->Tick();
        return block->output;
    }
};

// Within a few units in the last place of the expected value.
void ExpectClose(double actual, double expected) {
    // The tolerance is relative for expected values above 1 and an absolute 4e-16 below that, so
    // an expected 0 does not demand a bit-exact result.
    EXPECT_NEAR(actual, expected, 4e-16 * std::max(1.0, std::abs(expected)));
}

TEST_F(MathFunction, OneInputFunctionsAndTheirGuardedDomains) {
    // Rows sit in pairs around each guard. Type 42 gives 0 when |x| is below 1e-5 but still
    // divides at 1e-5 itself. Type 45 gives 1000, positive on both sides, once |cos x| drops below
    // 1e-4; just outside, the tangent is about 9900, so the output jumps. Types 46 and 47 give 0
    // outside -1 to 1, and type 49 gives 0 below 1e-10. Type 50 gives 1e10 above 100, far less
    // than the 2.7e43 it reaches at 100.
    const struct {
        TypeCode code;
        double x;
        double y;
    } cases[] = {
        {42, -2, -0.5},
        {42, 1e-5, 1e5},
        {42, -1e-5, -1e5},
        {42, 0.99999e-5, 0},
        {42, 1e-6, 0},
        {42, 0, 0},
        {43, 1.3, std::sin(1.3)},
        {43, -40, std::sin(-40.0)},
        {44, 1.3, std::cos(1.3)},
        {45, 0.7, std::tan(0.7)},
        {45, -1.2, std::tan(-1.2)},
        {45, kPi / 2, 1000},
        {45, -kPi / 2, 1000},
        {45, std::acos(0.99e-4), 1000},
        {45, std::acos(1.01e-4), std::tan(std::acos(1.01e-4))},
        {45, std::acos(-1.01e-4), std::tan(std::acos(-1.01e-4))},
        {46, 0.5, std::asin(0.5)},
        {46, -0.999, std::asin(-0.999)},
        {46, 1, kPi / 2},
        {46, -1, -kPi / 2},
        {46, 1.0000001, 0},
        {46, -1.5, 0},
        {47, 0.5, std::acos(0.5)},
        {47, 1, 0},
        {47, -1, kPi},
        {47, 1.01, 0},
        {47, -1.01, 0},
        {48, 2, std::atan(2.0)},
        {48, -1e6, std::atan(-1e6)},
        {49, std::numbers::e, 1},
        {49, 1e-10, std::log(1e-10)},
        {49, 0.99e-10, 0},
        {49, 0, 0},
        {49, -1, 0},
        {50, -3, std::exp(-3.0)},
        {50, 100, std::exp(100.0)},
        {50, 100.5, 1e10},
        {56, 2, std::sqrt(2.0)},
        {56, 0, 0},
        {56, -0.01, 0},
        {80, -3.5, 3.5},
        {80, 2, 2},
    };
    for (const auto& c : cases) {
        Fed fed(c.code);
        fed.Input(kLeft, c.x);
        SCOPED_TRACE(::testing::Message() << fed.block->GetName() << " of " << c.x);
        ExpectClose(fed.Tick(), c.y);
    }
}

TEST_F(MathFunction, OneInputFunctionsReadTheFirstConnectedSideOnly) {
    for (TypeCode code : {42, 43, 44, 45, 46, 47, 48, 49, 50, 56, 80}) {
        SCOPED_TRACE(code);
        Fed fed(code);
        // A leftover value, so that the 0 expected next proves Tick wrote the output and did not
        // merely leave it alone.
        fed.block->output = 42;
        EXPECT_EQ(fed.Tick(), 0) << "without an input";
        // The top comes before the left, whatever the left holds.
        fed.Input(kLeft, 0.75).Input(kRight, 0.5);
        const double fromLeft = fed.Tick();
        fed.Input(kTop, 0.25);
        const double fromTop = fed.Tick();
        // A fresh block fed only from the bottom must give the very same number, which shows both
        // that the top won above and that a lone bottom input is read.
        Fed alone(code);
        alone.Input(kBottom, 0.25);
        EXPECT_EQ(fromTop, alone.Tick());
        EXPECT_NE(fromTop, fromLeft);
        EXPECT_EQ(fed.block->stepped, 0);
    }
}

TEST_F(MathFunction, MaximumAndMinimumOfTheConnectedInputs) {
    // The rows with only negative inputs matter: a search starting from 0 would report a maximum
    // of 0 where -7 is right. With nothing connected both blocks give 0.
    const struct {
        std::vector<std::pair<int, double>> inputs;
        double max, min;
    } cases[] = {
        {{}, 0, 0},
        {{{kLeft, 3}, {kBottom, 3}}, 3, 3},
        {{{kRight, -7}}, -7, -7},
        {{{kTop, -1}, {kLeft, 4}, {kBottom, -2.5}, {kRight, 0}}, 4, -2.5},
        {{{kTop, -5}, {kRight, -6}}, -5, -6},
    };
    for (const auto& c : cases) {
        Fed max(52), min(53);
        for (auto [side, value] : c.inputs) {
            max.Input(side, value);
            min.Input(side, value);
        }
        EXPECT_EQ(max.Tick(), c.max) << c.inputs.size() << " inputs";
        EXPECT_EQ(min.Tick(), c.min) << c.inputs.size() << " inputs";
    }
}

TEST_F(MathFunction, DividerGuardsItsDivisorAndIsAlwaysStepped) {
    // The limit itself belongs to the guard: a divisor of 1e-8 gives 0 and 1.1e-8 divides. That
    // differs from type 42, which still divides at its limit.
    const struct {
        double a, b, y;
    } cases[] = {
        {3, -2, -1.5}, {3, 1e-8, 0}, {3, -1e-8, 0}, {3, 0, 0}, {3, 1.1e-8, 3 / 1.1e-8}, {-1, 4, -0.25},
    };
    for (const auto& c : cases) {
        Fed divider(41);
        divider.Input(kLeft, c.a).Input(kBottom, c.b);
        // Cleared first, so the 1 found afterwards was set by Tick, although both sources have
        // their own flag at 0.
        divider.block->stepped = 0;
        EXPECT_EQ(divider.Tick(), c.y) << c.a << " / " << c.b;
        EXPECT_EQ(divider.block->stepped, 1);
    }
}

TEST_F(MathFunction, ArcTangentOfTwoArgumentsKeepsTheQuadrant) {
    // The left input is x and the bottom one y, while std::atan2 takes y first. For {-2, 1e-300}
    // the answer is pi; the arc tangent of the plain quotient would be almost 0.
    const struct { double x, y; } points[] = {{-1, 0}, {0, -1}, {1, 1}, {-1, -1}, {-2, 1e-300}, {3, 0}, {0, 0}};
    for (const auto& p : points) {
        Fed atan2(55);
        atan2.Input(kLeft, p.x).Input(kBottom, p.y);
        EXPECT_EQ(atan2.Tick(), std::atan2(p.y, p.x)) << "x " << p.x << ", y " << p.y;
    }
    Fed atan2(55);
    // Fixed values catch swapped inputs without relying on the argument order in the loop above:
    // exchanging -1 and 0 here would give -kPi / 2.
    EXPECT_EQ(atan2.Input(kLeft, -1).Input(kBottom, 0).Tick(), kPi);
    EXPECT_EQ(atan2.Input(kLeft, 0).Input(kBottom, -1).Tick(), -kPi / 2);
}

TEST_F(MathFunction, TwoInputBlocksNeedLeftAndBottomAndNothingElse) {
    // The pair of top and right has the right count but the wrong sides, and is refused with the
    // same code as a wrong count.
    const struct {
        std::vector<int> sides;
        int error;
    } cases[] = {
        {{kLeft, kBottom}, kNoError},
        {{kLeft}, kErrorInputCount},
        {{kBottom}, kErrorInputCount},
        {{}, kErrorInputCount},
        {{kLeft, kBottom, kTop}, kErrorInputCount},
        {{kLeft, kBottom, kRight}, kErrorInputCount},
        {{kTop, kRight}, kErrorInputCount},
    };
    for (TypeCode code : {41, 55}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(::testing::Message() << "code " << code << ", " << c.sides.size() << " inputs");
            // `errorCode` is global, so an error left by the case before would otherwise be read
            // as this one's.
            ClearError();
            Fed fed(code);
            for (int side : c.sides) fed.Input(side, 1);
            fed.block->Check();
            EXPECT_EQ(errorCode, c.error);
        }
    }
    // The others take any wiring.
    for (TypeCode code : {42, 52, 53, 80}) {
        ClearError();
        Fed fed(code);
        for (int side = 0; side < kSideCount; ++side) fed.Input(side, 1);
        fed.block->Check();
        EXPECT_EQ(errorCode, kNoError) << code;
    }
}

}  // namespace
}  // namespace mivo::blocktest

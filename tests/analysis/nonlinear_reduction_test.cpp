// ReduceNonlinearPart on drawn chains: canonical parameters, exact compositions and special outcomes.
#include "analysis/nonlinear_reduction.h"

#include <gtest/gtest.h>

#include "contour_test_support.h"
#include "model/compiler.h"

namespace mivo {
namespace {

using testing::Cell;
using testing::ParamAt;

// The parameters not listed in a row are zero and are compared too, so a reduction that leaves
// stray values in unused places fails.
struct ReductionCase {
    const char* what;
    const char* drawing;  // the chain's input block at column 0, its output block at `output`
    std::vector<ParamAt> params;
    Cell output;
    int type;
    std::array<double, 4> p{};
};

class ReduceNonlinearPartTest : public testing::ContourTest {};

TEST_F(ReduceNonlinearPartTest, Cases) {
    // The drawing gives signal order from left to right. Dead zones add up ahead of a threshold:
    // 0.2 + 0.1 = 0.3 for the relay with hysteresis. A dead zone behind a limiter lowers its
    // level: 1 - 0.25 = 0.75. A limiter below a threshold freezes what follows: a two-position
    // relay keeps its output constant, a three-position one stays at zero, which is an open
    // circuit. Level 1 against threshold 1 already counts as not reaching it.
    const ReductionCase cases[] = {
        {"dead zone", "6 lR 20 lR", {{{2, 0}, 0, 0.3}}, {2, 0}, kDeadZoneType, {0.3}},
        {"symmetric limit", "6 lR 21 lR", {{{2, 0}, 0, 2.0}, {{2, 0}, 1, -2.0}}, {2, 0}, kSaturation, {2.0}},
        {"unsymmetric limit", "6 lR 21 lR", {{{2, 0}, 0, 2.0}, {{2, 0}, 1, -1.0}}, {2, 0}, kIrreducible},
        {"relay with a threshold", "6 lR 23 lR", {{{2, 0}, 2, 0.5}}, {2, 0}, kIrreducible},
        {"ideal relay", "6 lR 23 lR", {{{2, 0}, 0, 3.0}, {{2, 0}, 1, -3.0}}, {2, 0}, kIdealRelay, {3.0, 0.0}},
        {"relay with hysteresis", "6 lR 24 lR", {}, {2, 0}, kRelayHysteresis, {1.0, 0.1}},
        {"three-position relay", "6 lR 25 lR", {}, {2, 0}, kThreePositionRelay, {1.0, 1.0}},
        {"three-position relay with hysteresis", "6 lR 26 lR", {}, {2, 0}, kThreePositionHysteresis, {1.0, 0.3, 0.4}},
        {"quantizer", "6 lR 27 lR", {}, {2, 0}, kQuantizerType, {0.00390625}},
        {"backlash", "6 lR 28 lR", {}, {2, 0}, kBacklashType, {0.1}},
        {"user nonlinearity", "6 lR 37 lR", {}, {2, 0}, kIrreducible},
        {"a dead zone followed by a saturation",
         "6 lR 20 lR 21 lR",
         {{{2, 0}, 0, 0.2}},
         {4, 0},
         kDeadZoneSaturation,
         {0.2, 1.0}},
        {"a saturation of 1 feeding a dead zone of 2", "6 lR 21 lR 20 lR", {{{4, 0}, 0, 2.0}}, {4, 0}, kOpenCircuit},
        {"a saturation of 1 feeding a dead zone of 0.25",
         "6 lR 21 lR 20 lR",
         {{{4, 0}, 0, 0.25}},
         {4, 0},
         kDeadZoneSaturation,
         {0.25, 0.75}},
        {"two dead zones add", "6 lR 20 lR 20 lR", {{{2, 0}, 0, 0.1}, {{4, 0}, 0, 0.2}}, {4, 0}, kDeadZoneType, {0.3}},
        {"two saturations: the smaller limit",
         "6 lR 21 lR 21 lR",
         {{{2, 0}, 0, 0.5}, {{2, 0}, 1, -0.5}},
         {4, 0},
         kSaturation,
         {0.5}},
        {"a dead zone before an ideal relay moves its threshold",
         "6 lR 20 lR 23 lR",
         {{{2, 0}, 0, 0.2}},
         {4, 0},
         kIdealRelay,
         {1.0, -0.2}},
        {"a dead zone before a relay with hysteresis",
         "6 lR 20 lR 24 lR",
         {{{2, 0}, 0, 0.2}},
         {4, 0},
         kRelayHysteresis,
         {1.0, 0.30000000000000004}},
        {"a dead zone before a three-position relay with hysteresis",
         "6 lR 20 lR 26 lR",
         {{{2, 0}, 0, 0.2}},
         {4, 0},
         kThreePositionHysteresis,
         {1.0, 0.5, 0.6000000000000001}},
        {"a saturation below a relay's threshold: constant output",
         "6 lR 21 lR 24 lR",
         {{{2, 0}, 0, 0.05}, {{2, 0}, 1, -0.05}},
         {4, 0},
         kConstantOutput},
        {"a saturation below a three-position relay's threshold: open circuit",
         "6 lR 21 lR 25 lR",
         {},
         {4, 0},
         kOpenCircuit},
        {"a saturation above it leaves the relay",
         "6 lR 21 lR 25 lR",
         {{{2, 0}, 0, 2.0}, {{2, 0}, 1, -2.0}},
         {4, 0},
         kThreePositionRelay,
         {1.0, 1.0}},
        {"a dead zone with saturation feeding a dead zone",
         "6 lR 22 lR 20 lR",
         {{{4, 0}, 0, 0.3}},
         {4, 0},
         kDeadZoneSaturation,
         {0.4, 0.7}},
        {"a quantizer upstream", "6 lR 27 lR 20 lR", {}, {4, 0}, kIrreducible},
        {"a backlash upstream", "6 lR 28 lR 20 lR", {}, {4, 0}, kIrreducible},
        {"an irreducible output block", "6 lR 20 lR 37 lR", {}, {4, 0}, kIrreducible},
        {"an open circuit stays one whatever feeds it",
         "6 lR 20 lR 21 lR 20 lR",
         {{{6, 0}, 0, 2.0}},
         {6, 0},
         kOpenCircuit},
    };
    for (const ReductionCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto schema = testing::DrawSchema(c.drawing);
        // Values go in before Compile and by cell, so a row that shifts its drawing must shift its
        // parameter cells as well.
        for (const ParamAt& p : c.params)
            testing::ParamsAt(*schema, p.cell.col, p.cell.row).params[static_cast<std::size_t>(p.index)] = p.value;
        testing::MarkPoint(*schema, 0, 1, 0);
        Compile(*schema);
        ASSERT_EQ(errorCode, 0);
        // The reference cast throws when the cell holds no block, so a wrong output cell in a row
        // shows up at once. The pointer cast below would only yield null.
        auto& output = dynamic_cast<Block&>(*schema->At(c.output.col, c.output.row));
        const auto* input = dynamic_cast<const Block*>(schema->At(0, 0));
        const EquivalentNonlinearity n = ReduceNonlinearPart(output, input);
        EXPECT_EQ(n.type, c.type);
        // Only canonical types have parameters worth comparing. The test relies on the order of
        // the type constants: the special outcomes must stay at kOpenCircuit or above, and
        // kIrreducible is named separately.
        if (n.type != c.type || n.type == kIrreducible || n.type >= kOpenCircuit) continue;
        for (std::size_t i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(n.p[i], c.p[i]) << "P" << i;
    }
}

// The pulse modulators are composed through their canonical forms (their blocks are built elsewhere).
TEST(ComposeTest, PulseModulators) {
    const EquivalentNonlinearity unitDuty{kAmplitudeModulator, {0.5, 1.0, 0.0, 0.0}, 0};
    const EquivalentNonlinearity quarterDuty{kAmplitudeModulator, {0.5, 0.25, 0.0, 0.0}, 0};
    const EquivalentNonlinearity modulator{kFrequencyModulator, {0.1, 0.2, 1.0, 0.0}, 1};
    const EquivalentNonlinearity saturation{kSaturation, {1.0, 0.0, 0.0, 0.0}, 0};

    EXPECT_EQ(Compose(quarterDuty, saturation).type, kInadmissible);
    // With a factor of 1 the amplitude modulator drops out and the saturation comes back as it is;
    // with 0.25, one line above, the pair has no canonical form.
    EXPECT_EQ(Compose(unitDuty, saturation).type, kSaturation);  // transparent
    EXPECT_EQ(Compose(unitDuty, unitDuty).type, kInadmissible);  // the period is set twice
    const EquivalentNonlinearity sampled = Compose(unitDuty, modulator);
    EXPECT_EQ(sampled.type, kFrequencyModulator);
    // The period 0.5 of the first argument moves into the fourth parameter of the frequency
    // modulator, which was zero before. The polarity is carried over unchanged.
    EXPECT_DOUBLE_EQ(sampled.p[3], 0.5);
    EXPECT_EQ(sampled.polarity, 1);
    // The fourth parameter is already taken by the first composition, so a second period is
    // refused, as with two amplitude modulators.
    EXPECT_EQ(Compose(unitDuty, sampled).type, kInadmissible);
    EXPECT_EQ(Compose(modulator, saturation).type, kInadmissible);
}

}  // namespace
}  // namespace mivo

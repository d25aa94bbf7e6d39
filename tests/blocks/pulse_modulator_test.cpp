// The pulse modulators: duty cycles and pulse rates over whole periods against their closed forms,
// the shaper clock, the checks, the suggested steps, the payloads and the conversion of old codes.
#include "block_test_support.h"

#include "blocks/aim_shaper.h"
#include "blocks/fim_modulator.h"
#include "blocks/pwm_modulator.h"
#include "blocks/step_bound.h"
#include "model/error_state.h"
#include "model/part_registry.h"
#include "model/project_file.h"
#include "model/run_state.h"
#include "model/schema.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace mivo::blocktest {
namespace {

using PulseModulator = BlockLibraryTest;

// Powers of two keep j x dt exact, so phases land on their switching points exactly.
constexpr double kStep = 1.0 / 256;

// Ticks `block` from a reset over `steps` steps with its left input held by `input`(t).
template <typename Input>
std::vector<double> Outputs(Block& block, int steps, Input input, double dt = kStep) {
    // The block only gets a pointer to this local source, which is why the inputs are emptied
    // again before returning.
    HeldSource source;
    block.inputs = {};
    block.inputs[kLeft] = &source;
    // The step and the time live outside the block and are shared by the whole program, so both
    // are set before Reset and cannot leak in from an earlier test.
    timeStep = dt;
    modelTime = 0.0;
    block.Reset();
    std::vector<double> outputs;
    for (int j = 0; j < steps; ++j) {
        modelTime = j * dt;
        // The input is written after the time moves and before the tick, so the block at step j
        // sees the input of that same instant.
        source.output = input(modelTime);
        block.Tick();
        outputs.push_back(block.output);
    }
    block.inputs = {};
    return outputs;
}

double Fraction(const std::vector<double>& outputs, double level) {
    int count = 0;
    // The comparison is exact: a sample counts only if it equals the level itself, which suits
    // blocks that copy their amplitude to the output. The list must not be empty, since the count
    // is divided by its size.
    for (double y : outputs) count += y == level;
    return static_cast<double>(count) / static_cast<double>(outputs.size());
}

TEST_F(PulseModulator, PwmDutyCycleOverWholePeriodsFollowsTheInput) {
    // T = 1/4 is 64 steps; a phase boundary may take or leave one step of each period.
    const double U = 1.0, A = 2.0, oneStep = 1.0 / 64 + 1e-12;
    // With polarity 0 a negative input gives no pulse, and with polarity 1 the pulse takes the
    // sign of the input. With polarity 2 the output is shared between +A and -A: the positive part
    // is (1 + input / U) / 2, so an input of 0.5 gives 0.75 and 0.25, and an input of -U leaves
    // only -A.
    const struct {
        int polarity, reference;
        double input, plus, minus;  // fractions of the time at +A and at -A
    } cases[] = {
        {0, 1, 0.25, 0.25, 0}, {0, 0, 0.5, 0.5, 0},     {0, 1, -0.3, 0, 0},  {0, 2, 0.25, 0.25, 0},
        {0, 3, 0.75, 0.75, 0}, {1, 0, -0.25, 0, 0.25},  {1, 1, 0.6, 0.6, 0}, {1, 2, -0.5, 0, 0.5},
        {2, 1, 0.0, 0.5, 0.5}, {2, 0, 0.5, 0.75, 0.25}, {2, 1, -U, 0, 1},    {2, 1, U, 1, 0},
        {0, 1, 2.0, 1, 0},  // beyond saturation the pulse fills the period
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "polarity " << c.polarity << ", reference " << c.reference << ", input " << c.input);
        PwmModulator pwm;
        pwm.polarity = static_cast<std::uint8_t>(c.polarity);
        pwm.reference = static_cast<std::uint8_t>(c.reference);
        pwm.kind = 1;
        pwm.period = 0.25;
        pwm.saturation = U;
        pwm.amplitude = A;
        // 16 x 64 steps are exactly 16 periods, so a cut-off period cannot distort the fractions.
        // One step gained or lost in each period shifts a fraction by 1/64, which is the tolerance
        // used below.
        const std::vector<double> y = Outputs(pwm, 16 * 64, [&](double) { return c.input; });
        EXPECT_NEAR(Fraction(y, A), c.plus, oneStep);
        EXPECT_NEAR(Fraction(y, -A), c.minus, oneStep);
    }
}

TEST_F(PulseModulator, PwmPulsesStartOrEndThePeriodAsTheReferenceSays) {
    PwmModulator pwm;
    pwm.polarity = 0;
    pwm.period = 0.25;
    for (int reference : {0, 1}) {
        pwm.reference = static_cast<std::uint8_t>(reference);
        // The 64 steps are a single period. An input of 0.25 fills only part of it, so the first
        // and last samples tell where the pulse sits: reference 1 has it at the start, reference 0
        // at the end.
        const std::vector<double> y = Outputs(pwm, 64, [](double) { return 0.25; });
        EXPECT_EQ(y[reference == 1 ? 0 : 63], 1.0) << "reference " << reference;
        EXPECT_EQ(y[reference == 1 ? 63 : 0], 0.0) << "reference " << reference;
    }
}

TEST_F(PulseModulator, PwmPauseAtZeroSeparatesEverySignChange) {
    PwmModulator pwm;
    pwm.polarity = 3;
    pwm.period = 0.25;
    // A pause of 0.02 is 5.12 steps of 1/256, so at least six zero samples must separate two
    // signs: five give 0.0195, six give 0.0234.
    pwm.zeroPause = 0.02;
    const std::vector<double> y = Outputs(pwm, 16 * 64, [](double) { return 0.0; });
    // Two pauses of six steps in a 64-step period would leave about 26 steps, or 0.41, for each
    // sign; 0.3 leaves room for where the switching points fall.
    EXPECT_GT(Fraction(y, 1.0), 0.3);
    EXPECT_GT(Fraction(y, -1.0), 0.3);
    // Zero means that no pulse has been seen yet, so zeros at the very start are not taken for a
    // pause between signs.
    double lastSign = 0.0;
    int zeros = 0, changes = 0;
    for (double v : y) {
        if (v == 0.0) {
            ++zeros;
            continue;
        }
        // Only a real change of sign is measured. Zeros between two pulses of the same sign are
        // dropped when the count is cleared below.
        if (lastSign != 0.0 && v != lastSign) {
            EXPECT_GT(zeros * kStep, pwm.zeroPause);
            ++changes;
        }
        lastSign = v;
        zeros = 0;
    }
    // Sixteen periods with two signs each give about 31 changes. Without this check the loop would
    // also pass on an output that never changes sign.
    EXPECT_GT(changes, 20);
}

TEST_F(PulseModulator, FirstKindShaperSamplesOnItsClock) {
    // The second clock is longer than one second and its first sample comes only at 1.5, not at
    // the start, so the expected sample is 0 until then.
    const struct {
        double clock;
        double firstSample;  // the time of the first sample
    } cases[] = {{0.125, 0.0}, {1.5, 1.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "clock " << c.clock);
        PwmModulator pwm;
        pwm.kind = 0;
        pwm.shaperClock = c.clock;
        HeldSource source;
        pwm.inputs[kLeft] = &source;
        timeStep = kStep;
        pwm.Reset();
        for (int j = 0; j < 1024; ++j) {
            const double t = j * kStep;
            modelTime = t;
            source.output = 10.0 + t;  // the input is its own time stamp
            pwm.Tick();
            // The offset of 10 keeps a sample taken at t = 0, which reads 10, apart from the 0 of
            // a block that has not sampled yet. With a clock of 0.125 and t = 0.3125, floor(2.5) x
            // 0.125 = 0.25, so the sample must still be 10.25.
            const double expected = t < c.firstSample ? 0.0 : 10.0 + std::floor(t / c.clock) * c.clock;
            ASSERT_EQ(pwm.sample, expected) << "t " << t;
        }
    }
}

TEST_F(PulseModulator, FimPulseRateIsTheInputOverTheQuantum) {
    constexpr double dt = 1.0 / 1024, H = 4.0;
    // An input of 2 over 4 seconds integrates to 8, which holds 80 quanta of 0.1; an input of 0.5
    // gives 20. With polarity 0 a negative input yields no pulses, while polarity 1 gives them the
    // negative sign.
    const struct {
        int polarity;
        double input;
        int positive, negative;  // pulses in H seconds: |input| H / d
    } cases[] = {{1, 2.0, 80, 0}, {0, 2.0, 80, 0}, {1, -1.0, 0, 40}, {0, -1.0, 0, 0}, {1, 0.5, 20, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "polarity " << c.polarity << ", input " << c.input);
        FimModulator fim;
        fim.polarity = static_cast<std::uint8_t>(c.polarity);
        fim.quantumWidth = 0.1;
        fim.quantumHeight = 3.0;
        fim.pulseLength = 0.01;  // shorter than the spacing of the pulses
        const std::vector<double> y = Outputs(
            fim, static_cast<int>(H / dt), [&](double) { return c.input; }, dt);
        int positive = 0, negative = 0;
        double previous = 0.0;
        for (double v : y) {
            // Counts rising edges, not samples: a pulse of 0.01 s spans about ten steps and must
            // count once. This works because at 80 pulses in 4 s they start 0.05 s apart, so the
            // output returns to zero between them.
            positive += v == 3.0 && previous != 3.0;
            negative += v == -3.0 && previous != -3.0;
            EXPECT_TRUE(v == 0.0 || v == 3.0 || v == -3.0);
            previous = v;
        }
        // The window may cut off a pulse at either end, hence the allowance of one.
        EXPECT_NEAR(positive, c.positive, 1);
        EXPECT_NEAR(negative, c.negative, 1);
        // Each pulse lasts its length: about 0.01 / dt steps.
        if (c.positive) {
            // For 80 pulses the expected share is 80 x 0.01 / 4 = 0.2. The tolerance allows each
            // pulse two steps of error, here about 0.04.
            EXPECT_NEAR(Fraction(y, 3.0), c.positive * 0.01 / H, 2.0 / 1024 * c.positive / H * 1.01);
        }
        // A second run repeats the first.
        EXPECT_EQ(Outputs(
                      fim, static_cast<int>(H / dt), [&](double) { return c.input; }, dt),
                  y);
    }
}

TEST_F(PulseModulator, FimCountsHugeAndInfiniteIntegralsWithoutLooping) {
    const double huge = std::numeric_limits<double>::max();
    // Taking 0.1 away from 1e300 changes nothing in a double, so a loop removing one quantum at a
    // time would never end. The same is true of infinity, and adding the largest double to itself
    // overflows to infinity.
    const struct {
        double input;
        double output;
    } cases[] = {{1e300, 1.0}, {-1e300, -1.0}, {huge, 1.0}, {std::numeric_limits<double>::infinity(), 1.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "input " << c.input);
        FimModulator fim;
        const std::vector<double> y = Outputs(
            fim, 3, [&](double) { return c.input; }, 1.0);
        EXPECT_EQ(y[0], c.output);
        // Written with <= so that a NaN integral fails as well as one that is too large.
        EXPECT_TRUE(std::fabs(fim.integral) <= fim.quantumWidth) << fim.integral;
    }
    // What subtracting one quantum at a time would leave.
    const struct {
        double q, d, left;
    } remainders[] = {{0.35, 0.1, 0.05}, {0.3, 0.1, 0.1}, {1e20, 0.25, 0.25}, {1.0000001, 1.0, 1e-7}};
    // The remainder lies in (0, d], not [0, d): an exact multiple leaves a whole quantum, as 0.3
    // with 0.1 leaves about 0.1 and 1e20 with 0.25 leaves 0.25.
    for (const auto& r : remainders) {
        const double left = RemainderAboveQuantum(r.q, r.d);
        EXPECT_GT(left, 0.0) << r.q;
        EXPECT_LE(left, r.d) << r.q;
        EXPECT_NEAR(left, r.left, 1e-9) << r.q;
    }
}

TEST_F(PulseModulator, AimHoldsEachPeriodsSampleForThePeriodOverQ) {
    constexpr double dt = 1.0 / 16;
    for (double Q : {1.0, 2.0, 4.0}) {
        SCOPED_TRACE(::testing::Message() << "Q " << Q);
        AimShaper aim;
        aim.params = {1.0, Q, 0, 0};
        const std::vector<double> y = Outputs(
            aim, 16 * 8, [](double t) { return 1.0 + t; }, dt);
        int held = 0;
        for (int j = 0; j < static_cast<int>(y.size()); ++j) {
            const int inPeriod = j % 16;
            // Sixteen steps make one period and the first 16 / Q of them hold the value sampled at
            // its start. For Q = 4 and j = 19, inPeriod is 3, so the output is 1 + 16/16 = 2; at j
            // = 20 it is 0.
            const double expected = inPeriod < 16 / Q ? 1.0 + (j - inPeriod) * dt : 0.0;
            EXPECT_EQ(y[static_cast<std::size_t>(j)], expected) << "t " << j * dt;
            // The input 1 + t is never zero, so a nonzero output marks a held sample. For Q = 4
            // that makes 32 of 128 steps, or 0.25.
            held += y[static_cast<std::size_t>(j)] != 0.0;
        }
        EXPECT_DOUBLE_EQ(held / static_cast<double>(y.size()), 1.0 / Q);  // the duty cycle
    }
}

TEST_F(PulseModulator, ChecksRefuseBadSettingsThenCountInputs) {
    HeldSource a, b;
    // Runs one Check with zero, one or two inputs connected and returns the code it set. The
    // shared errorCode is cleared before and after, so no case sees the error of another, and the
    // pointers are removed at the end.
    auto check = [](Block& block, int inputs, Block& x, Block& y) {
        block.inputs = {};
        if (inputs >= 1) block.inputs[kLeft] = &x;
        if (inputs >= 2) block.inputs[kTop] = &y;
        errorCode = 0;
        block.Check();
        const int code = errorCode;
        errorCode = 0;
        block.inputs = {};
        return code;
    };
    AimShaper aim;
    EXPECT_EQ(check(aim, 0, a, b), 0);
    EXPECT_EQ(check(aim, 2, a, b), kErrorInputCount);
    // A ratio of 0.5 would hold the sample for twice the period.
    aim.params[1] = 0.5;
    EXPECT_EQ(check(aim, 1, a, b), kErrorBadParameter);
    // All the parameters are replaced, which puts the ratio back to 1 and leaves the tiny period
    // as the only bad value.
    aim.params = {1e-10, 1, 0, 0};
    EXPECT_EQ(check(aim, 1, a, b), kErrorBadParameter);

    PwmModulator pwm;
    EXPECT_EQ(check(pwm, 1, a, b), 0);
    EXPECT_EQ(check(pwm, 0, a, b), kErrorInputCount);
    EXPECT_EQ(check(pwm, 2, a, b), kErrorInputCount);
    // Each field is spoiled alone and then restored, so every refusal comes from that field. NaN
    // has its own case because a plain "less than the limit" test lets it through.
    for (double* field : {&pwm.period, &pwm.saturation, &pwm.amplitude}) {
        const double kept = *field;
        *field = 1e-9;
        EXPECT_EQ(check(pwm, 2, a, b), kErrorBadParameter);  // before the inputs
        *field = std::nan("");
        EXPECT_EQ(check(pwm, 1, a, b), kErrorBadParameter);
        *field = kept;
    }

    FimModulator fim;
    EXPECT_EQ(check(fim, 1, a, b), 0);
    EXPECT_EQ(check(fim, 0, a, b), kErrorInputCount);
    fim.shaperClock = 1e-9;  // tested for the second kind too
    EXPECT_EQ(check(fim, 1, a, b), kErrorBadParameter);
    // Put back to a valid value, so that the next refusal can only come from the quantum width.
    fim.shaperClock = 1.0;
    fim.quantumWidth = 0.0;
    EXPECT_EQ(check(fim, 1, a, b), kErrorBadParameter);
}

TEST_F(PulseModulator, SuggestedStepsAndSettingsThatWouldMakeThemZero) {
    AimShaper aim;
    aim.params = {0.2, 3, 0, 0};
    EXPECT_DOUBLE_EQ(aim.MaxStep(), 0.3);
    aim.params[0] = 0.0;
    EXPECT_EQ(aim.MaxStep(), kNoStepBound);

    PwmModulator pwm;
    pwm.period = 0.2;
    EXPECT_DOUBLE_EQ(pwm.MaxStep(), 0.01);
    // The period of 0.2 alone allows 0.01. With the pause in use, 0.004 allows 0.002, and the
    // smaller of the two bounds is expected.
    pwm.polarity = 3;
    pwm.zeroPause = 0.004;
    EXPECT_DOUBLE_EQ(pwm.MaxStep(), 0.002);
    pwm.zeroPause = 0.0;  // no pause: the period alone bounds the step
    EXPECT_DOUBLE_EQ(pwm.MaxStep(), 0.01);
    pwm.period = 0.0;
    EXPECT_EQ(pwm.MaxStep(), kNoStepBound);

    FimModulator fim;
    EXPECT_DOUBLE_EQ(fim.MaxStep(), 0.01);
    fim.pulseLength = -1.0;
    EXPECT_EQ(fim.MaxStep(), kNoStepBound);
}

TEST_F(PulseModulator, PayloadsRoundTripInTheirLayouts) {
    PwmModulator pwm;
    pwm.polarity = 3, pwm.kind = 0, pwm.reference = 2;
    pwm.period = 0.5, pwm.saturation = 2, pwm.amplitude = 3, pwm.shaperClock = 0.25, pwm.zeroPause = 0.125;
    ByteWriter measure(false), out(true);
    pwm.Save(measure);
    pwm.Save(out);
    // Three one-byte settings and five doubles: 3 + 5 x 8 = 43. The other modulator has two and
    // four: 2 + 4 x 8 = 34.
    EXPECT_EQ(measure.size(), 43u);
    ASSERT_EQ(out.bytes().size(), 43u);
    EXPECT_EQ(out.bytes()[0], 3);
    EXPECT_EQ(out.bytes()[2], 2);
    PwmModulator back;
    ByteReader in(out.bytes());
    back.Load(in);
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(back.zeroPause, 0.125);
    EXPECT_EQ(back.shaperClock, 0.25);
    EXPECT_EQ(back.kind, 0);

    FimModulator fim;
    fim.kind = 0, fim.polarity = 0, fim.quantumWidth = 0.5, fim.pulseLength = 0.0625;
    ByteWriter fimOut(true);
    fim.Save(fimOut);
    ASSERT_EQ(fimOut.bytes().size(), 34u);
    FimModulator fimBack;
    ByteReader fimIn(fimOut.bytes());
    fimBack.Load(fimIn);
    EXPECT_EQ(fimBack.polarity, 0);
    EXPECT_EQ(fimBack.quantumWidth, 0.5);
    EXPECT_EQ(fimBack.pulseLength, 0.0625);
    // A short payload fails and keeps what the block had.
    ByteReader shortIn(fimOut.bytes().data(), 33);
    FimModulator kept;
    kept.Load(shortIn);
    EXPECT_FALSE(shortIn.ok());
    // The payload carries 0.5 here, so finding the default 0.1 shows that even the values read
    // before the missing last byte were not stored.
    EXPECT_EQ(kept.quantumWidth, 0.1);
}

// A version 2.0 file whose first cells of row 0 are `cells` (that many records), the rest empty.
std::vector<std::uint8_t> Version2File(ByteWriter& cells, int records) {
    std::string text = "Mivo Workbench 2.0 Save File\r\n";
    std::vector<std::uint8_t> bytes(text.begin(), text.end());
    // Fills the remaining cells with the empty marker, appending to the caller's writer. The
    // number of records must match what was written before, or the grid comes out with the wrong
    // number of cells.
    for (int i = records; i < kFieldSize * kFieldSize; ++i) cells.U16(0xFFFF);
    bytes.insert(bytes.end(), cells.bytes().begin(), cells.bytes().end());
    bytes.resize(bytes.size() + 12 * 20, 0);
    return bytes;
}

TEST_F(PulseModulator, Version2FileConvertsOldModulatorCodes) {
    ByteWriter cells(true);
    cells.U16(15);  // old bipolar PWM: period, saturation, amplitude
    for (double v : {0.5, 2.0, 3.0}) cells.F64(v);
    cells.U16(17);  // old FIM, first kind: pulse length, quantum width, quantum height, a value not kept
    for (double v : {0.05, 0.2, 4.0, 9.0}) cells.F64(v);

    Schema schema;
    ASSERT_EQ(ReadProjectBytes(schema, Version2File(cells, 2)), ProjectRead::Ok);
    // A cast to a reference throws if the cell holds another type, so a code converted to the
    // wrong block ends the test here.
    auto& pwm = dynamic_cast<PwmModulator&>(*schema.At(0, 0));
    EXPECT_EQ(pwm.polarity, 1);
    EXPECT_EQ(pwm.kind, 1);
    EXPECT_EQ(pwm.reference, 1);
    EXPECT_EQ(pwm.period, 0.5);
    EXPECT_EQ(pwm.saturation, 2.0);
    EXPECT_EQ(pwm.amplitude, 3.0);
    // The old record has no clock and no pause; these two values are supplied by the conversion,
    // the clock being the same 0.5 as the record's period.
    EXPECT_EQ(pwm.shaperClock, 0.5);
    EXPECT_EQ(pwm.zeroPause, 0.001);
    auto& fim = dynamic_cast<FimModulator&>(*schema.At(1, 0));
    EXPECT_EQ(fim.kind, 0);
    EXPECT_EQ(fim.polarity, 1);
    EXPECT_EQ(fim.pulseLength, 0.05);
    EXPECT_EQ(fim.quantumWidth, 0.2);
    EXPECT_EQ(fim.quantumHeight, 4.0);
    // The fourth stored value, 9, must be read to keep the following cells aligned but must not
    // turn up here.
    EXPECT_EQ(fim.shaperClock, 1.0);
}

}  // namespace
// The other old codes: the unipolar PWM, the FIM of the second kind and the harmonic generator.
TEST_F(PulseModulator, Version2FileConvertsTheOtherOldCodes) {
    ByteWriter cells(true);
    // The record has the same three values as code 15; the converted block differs in its
    // polarity, 0 instead of 1.
    cells.U16(14);
    for (double v : {0.5, 2.0, 3.0}) cells.F64(v);
    // Laid out like code 17, with four values of which the last is dropped; the converted block
    // differs in its kind.
    cells.U16(18);
    for (double v : {0.05, 0.2, 4.0, 9.0}) cells.F64(v);
    cells.U16(31);  // amplitude, frequency
    for (double v : {8.0, 0.25}) cells.F64(v);

    Schema schema;
    ASSERT_EQ(ReadProjectBytes(schema, Version2File(cells, 3)), ProjectRead::Ok);
    auto& pwm = dynamic_cast<PwmModulator&>(*schema.At(0, 0));
    EXPECT_EQ(pwm.polarity, 0);
    EXPECT_EQ(pwm.kind, 1);
    EXPECT_EQ(pwm.shaperClock, 0.5);
    auto& fim = dynamic_cast<FimModulator&>(*schema.At(1, 0));
    EXPECT_EQ(fim.kind, 1);
    EXPECT_EQ(fim.polarity, 1);
    EXPECT_EQ(fim.pulseLength, 0.05);
    auto& harmonic = dynamic_cast<ParamBlock&>(*schema.At(2, 0));
    EXPECT_EQ(harmonic.typeCode, kHarmonicCode);
    EXPECT_EQ(harmonic.params[0], 8.0);
    EXPECT_EQ(harmonic.params[1], 0.25);
    // The old record stores no phase, so it must come out as 0.
    EXPECT_EQ(harmonic.params[2], 0.0);
}

}  // namespace mivo::blocktest

// The generators and pulse blocks in time: waveforms against their closed forms at chosen times, the
// random block against the generator's recurrence, one-shot and speed-sensor sequences, suggested steps.
#include "block_test_support.h"

#include "analysis/transfer_source.h"
#include "blocks/one_shot.h"
#include "blocks/speed_sensor.h"
#include "model/compiler.h"
#include "model/error_state.h"
#include "model/part_registry.h"
#include "model/random.h"
#include "model/run.h"
#include "model/run_state.h"
#include "support/schema_drawing.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace mivo::blocktest {
namespace {

using SignalGenerator = BlockLibraryTest;

// Steps that are powers of two keep j x dt exact, so a sample lands on a switching time exactly.
constexpr double kStep = 1.0 / 16;

// Creates the block through the registry and overwrites its first parameters in order; those not
// listed keep their defaults. The index is not checked against the block's array, so the list must
// fit it.
std::unique_ptr<ParamBlock> MakeBlock(TypeCode code, const std::vector<double>& params) {
    std::unique_ptr<Part> part = CreatePart(code);
    auto* block = dynamic_cast<ParamBlock*>(part.get());
    if (!block) throw std::logic_error("not a parameter block");
    // Ownership is given up only after the cast has succeeded, so the throw above still frees the
    // part.
    part.release();
    std::size_t i = 0;
    for (double p : params) block->params[i++] = p;
    return std::unique_ptr<ParamBlock>(block);
}

// Resets the block and ticks it at t = j dt for j = 0 .. steps - 1, returning the outputs.
std::vector<double> TickFromReset(Block& block, int steps, double dt = kStep) {
    timeStep = dt;
    modelTime = 0.0;
    // With steps = 0 the call ends after this reset, which is how the tests prepare a block before
    // ticking it at times of their own choice.
    block.Reset();
    std::vector<double> outputs;
    for (int j = 0; j < steps; ++j) {
        modelTime = j * dt;
        block.Tick();
        outputs.push_back(block.output);
    }
    return outputs;
}

// Ticks without a reset, so the state and output of earlier calls carry over from one chosen time
// to the next.
double TickAt(Block& block, double t) {
    modelTime = t;
    block.Tick();
    return block.output;
}

// The triangle wave of amplitude a and period 2h, at -a when its phase (t + t0) / h is even.
double Triangle(double a, double h, double t0, double t) {
    // The phase runs through [0, 2) for times that are not negative: 0 gives -a, 0.5 gives 0, 1
    // gives a, and 1.5 gives 0 again on the way down.
    const double phase = std::fmod((t + t0) / h, 2.0);
    return a * (1 - 2 * std::abs(phase - 1));
}

TEST_F(SignalGenerator, SawtoothIsATriangleWaveOfPeriodTwoHalfPeriods) {
    // The half period 0.75 is not a power of two, so the phase is rounded and the comparison needs
    // a tolerance. The negative amplitude turns the wave upside down.
    const struct { double amplitude, halfPeriod, start; } cases[] = {{1, 0.5, 0}, {2.5, 0.75, 0.125}, {-1, 1, 0.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "A " << c.amplitude << ", h " << c.halfPeriod << ", t0 " << c.start);
        auto saw = MakeBlock(29, {c.amplitude, c.halfPeriod, c.start});
        const std::vector<double> outputs = TickFromReset(*saw, 64);
        for (int j = 0; j < 64; ++j)
            EXPECT_NEAR(outputs[j], Triangle(c.amplitude, c.halfPeriod, c.start, j * kStep), 1e-12) << "step " << j;
    }
}

TEST_F(SignalGenerator, SawtoothRisesFromMinusAToAThenFalls) {
    auto saw = MakeBlock(29, {1, 0.5, 0});
    TickFromReset(*saw, 0);
    // One step before the peak the phase is 0.4375 / 0.5 = 0.875, which gives 1 - 2 x 0.125 =
    // 0.75.
    const struct { double t, y; } samples[] = {{0, -1}, {0.25, 0}, {0.5 - kStep, 0.75}, {0.5, 1}, {0.75, 0}, {1, -1}};
    for (const auto& s : samples) EXPECT_DOUBLE_EQ(TickAt(*saw, s.t), s.y) << "t " << s.t;
}

TEST_F(SignalGenerator, MeanderIsMinusAOnItsFirstHalfPeriod) {
    auto meander = MakeBlock(30, {2, 0.5});
    TickFromReset(*meander, 0);
    // A switching time belongs to the half period it begins: 0.5 already gives +2 and 1 gives -2
    // again. At 10.25 the phase is 20.5, whose whole part 20 is even, hence -2.
    const struct {
        double t, y;
    } samples[] = {{0, -2}, {0.4375, -2}, {0.5, 2}, {0.9375, 2}, {1, -2}, {1.5, 2}, {10.25, -2}};
    for (const auto& s : samples) EXPECT_EQ(TickAt(*meander, s.t), s.y) << "t " << s.t;
}

TEST_F(SignalGenerator, HarmonicFollowsItsFrequencyAndPhaseInDegrees) {
    // A phase of 90 degrees turns the sine into a cosine, and -180 degrees reverses its sign. The
    // frequency counts whole cycles, so 2.5 gives the angle 5 pi t.
    const struct {
        double amplitude, frequency, phase;
        double (*expected)(double t);  // written with the phase folded in
    } cases[] = {
        {1, 1, 0, [](double t) { return std::sin(2 * std::numbers::pi * t); }},
        {3, 1, 90, [](double t) { return 3 * std::cos(2 * std::numbers::pi * t); }},
        {0.5, 2.5, -180, [](double t) { return -0.5 * std::sin(5 * std::numbers::pi * t); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.phase);
        auto harmonic = MakeBlock(115, {c.amplitude, c.frequency, c.phase});
        const std::vector<double> outputs = TickFromReset(*harmonic, 40);
        for (int j = 0; j < 40; ++j) EXPECT_NEAR(outputs[j], c.expected(j * kStep), 1e-12) << "step " << j;
    }
}

TEST_F(SignalGenerator, UnitPulseIncludesBothEnds) {
    // With t1 = t2 = 1 only the sample exactly at t = 1 carries the pulse, so a strict comparison
    // at either end would lose it.
    const struct {
        double t1, t2;
        std::vector<double> times, expected;
    } cases[] = {
        {1, 2, {0, 0.9375, 1, 1.5, 2, 2.0625}, {0, 0, 3, 3, 3, 0}},
        {1, 1, {0.9375, 1, 1.0625}, {0, 3, 0}},
    };
    for (const auto& c : cases) {
        auto pulse = MakeBlock(33, {c.t1, c.t2, 3});
        TickFromReset(*pulse, 0);
        for (std::size_t i = 0; i < c.times.size(); ++i)
            EXPECT_EQ(TickAt(*pulse, c.times[i]), c.expected[i]) << "t1 " << c.t1 << ", t " << c.times[i];
    }
}

// The program-wide generator, computed here from its definition.
struct Recurrence {
    std::uint64_t seed = 0;
    double Next() {
        // The seed stays below 2^32 and the factor below 2^28, so the product fits into 64 bits
        // before it is reduced. From seed 0 the first two seeds are 1 and 134775814, which give
        // about 2.3e-10 and 0.0314; the result is always below 1.
        seed = (seed * 134775813u + 1u) % (std::uint64_t{1} << 32);
        return static_cast<double>(seed) / 4294967296.0;
    }
};

TEST_F(SignalGenerator, UniformRandomDrawsTheProgramWideSequence) {
    auto random = MakeBlock(32, {-2, 3});
    // Both sequences must begin at the same seed. The match below also shows that the block's
    // Reset draws nothing and each tick draws exactly one number.
    ResetRandom();
    Recurrence expected;
    const std::vector<double> outputs = TickFromReset(*random, 50);
    for (int j = 0; j < 50; ++j) EXPECT_DOUBLE_EQ(outputs[j], -2 + 5 * expected.Next()) << "step " << j;

    // Another draw between two steps takes its value out of the block's sequence.
    RandomReal();
    expected.Next();
    random->Tick();
    EXPECT_DOUBLE_EQ(random->output, -2 + 5 * expected.Next());
    // The generator is shared, so it goes back to its starting point for whatever runs next.
    ResetRandom();
}

TEST_F(SignalGenerator, PhaseBeyondThirtyTwoBitsEndsTheRunAsAnArithmeticFault) {
    for (TypeCode code : {29, 30}) {
        SCOPED_TRACE(code);
        auto block = MakeBlock(code, {1, 1e-6, 0});
        TickFromReset(*block, 0);
        block->output = 0.25;
        // With a half period of 1e-6 the phase is 2.147e9 at t = 2147, just under 2^31 =
        // 2147483648, and 2.148e9 at t = 2148, just over it. The negative time goes past the lower
        // end in the same way.
        const struct {
            double t;
            bool fault;
        } cases[] = {{2147.0, false}, {2148.0, true}, {-2148.0, true}};
        for (const auto& c : cases) {
            // The floating-point flags stay set until cleared, so without this a fault from an
            // earlier case would be counted again.
            std::feclearexcept(FE_ALL_EXCEPT);
            TickAt(*block, c.t);
            EXPECT_EQ(std::fetestexcept(FE_INVALID) != 0, c.fault) << "t " << c.t;
            if (c.fault) {
                EXPECT_EQ(block->output, 0.25) << "the output is left as it was";
            }
            // The valid case has overwritten the output, so the marker is put back before the next
            // faulty tick is judged by it.
            block->output = 0.25;
        }
        std::feclearexcept(FE_ALL_EXCEPT);
    }
}

TEST_F(SignalGenerator, ChecksTestParametersBeforeInputs) {
    // Rows with both a bad parameter and a forbidden input, such as code 32 with {2, 1} and one
    // input, expect the parameter error and so fix the order of the tests. The limits themselves
    // are covered from both sides: 1e-6 passes and 0.99e-6 does not.
    const struct {
        TypeCode code;
        std::vector<double> params;
        int inputs;
        int error;
    } cases[] = {
        {29, {1, 1e-6, 0}, 0, kNoError},
        {29, {1, 0.99e-6, 0}, 0, kErrorBadParameter},
        {29, {1, -0.5, 0}, 1, kErrorBadParameter},
        {29, {1, std::nan(""), 0}, 0, kErrorBadParameter},
        {29, {1, 0.5, 0}, 1, kErrorGeneratorInput},
        {30, {1, 0.99e-6}, 0, kErrorBadParameter},
        {30, {1, 0.5}, 1, kErrorGeneratorInput},
        {115, {1, 1e-6, 0}, 0, kNoError},
        {115, {1, 0, 0}, 0, kErrorBadParameter},
        {115, {1, 1, 0}, 1, kErrorGeneratorInput},
        {32, {0, 1}, 0, kNoError},
        {32, {1, 1}, 0, kErrorBadParameter},
        {32, {2, 1}, 1, kErrorBadParameter},
        {32, {0, 1}, 1, kErrorGeneratorInput},
        {33, {1, 1, 1}, 0, kNoError},
        {33, {2, 1, 1}, 0, kErrorBadParameter},
        {33, {std::nan(""), 1, 1}, 0, kErrorBadParameter},
        {33, {1, 2, 1}, 1, kErrorGeneratorInput},
        {81, {1, 0, 1, 0}, 0, kNoError},
        {81, {0, 0, 1, 0}, 1, kNoError},
        {81, {1, 0, 1, 0}, 2, kErrorInputCount},
        {39, {1}, 1, kNoError},
        {39, {1}, 3, kErrorInputCount},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "code " << c.code << ", parameters " << ::testing::PrintToString(c.params)
                                          << ", inputs " << c.inputs);
        ClearError();
        HeldSource source;
        auto block = MakeBlock(c.code, c.params);
        // Connects the first sides in index order to one shared source; only the number of
        // connected sides matters to these checks.
        for (int side = 0; side < c.inputs; ++side) block->inputs[static_cast<std::size_t>(side)] = &source;
        block->Check();
        EXPECT_EQ(errorCode, c.error);
    }
}

// --- one-shot ---

struct OneShotFixture {
    // The block keeps a pointer to this member, so the fixture must stay where it was constructed.
    // Declared first, the source is also destroyed after the block.
    HeldSource input;
    std::unique_ptr<ParamBlock> block;

    explicit OneShotFixture(std::initializer_list<double> params) : block(MakeBlock(81, params)) {
        block->inputs[kLeft] = &input;
    }
    // Ticks once per input value; returns the outputs.
    std::vector<double> Feed(const std::vector<double>& inputs, double dt) {
        // Neither resets the block nor moves the model time, so a second call continues from the
        // first; the caller resets when a fresh start is needed.
        timeStep = dt;
        std::vector<double> outputs;
        for (double x : inputs) {
            input.output = x;
            block->Tick();
            outputs.push_back(block->output);
        }
        return outputs;
    }
};

TEST_F(SignalGenerator, OneShotPulseStartsAStepLateAndLastsThePulseTime) {
    // The step that triggers leaves the output as it was, and one dt comes off the pulse time at
    // once: 0.3 leaves 0.175, then 0.05, so two steps show 5. With 0.25 the time is used up after
    // one such step, and an input still above the threshold triggers again while the output stays
    // at 5. With 0 each step only triggers, so the output keeps its initial 0 until the input
    // drops.
    const struct {
        const char* what;
        double pulseTime, dt;
        std::vector<double> inputs, outputs;  // zero level -1, one level 5, threshold 0.5
    } cases[] = {
        {"a spike, remaining time 0.175 then 0.05", 0.3, 0.125, {1, 0, 0, 0, 0}, {0, 5, 5, -1, -1}},
        {"the input is ignored while the pulse runs", 0.3, 0.125, {1, 0, 1, 0, 0}, {0, 5, 5, -1, -1}},
        {"still above at the end: triggers again", 0.25, 0.125, {1, 1, 1, 1, 0, 0, 0}, {0, 5, 5, 5, -1, -1, -1}},
        {"at the threshold is not above it", 0.5, 0.125, {0.5, 0.5}, {-1, -1}},
        {"a pulse time of 0 never reaches the one level", 0, 0.125, {1, 1, 0}, {0, 0, -1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OneShotFixture shot({c.pulseTime, -1, 5, 0.5});
        shot.block->Reset();
        EXPECT_EQ(shot.Feed(c.inputs, c.dt), c.outputs);
    }
}

TEST_F(SignalGenerator, OneShotWithoutInputKeepsItsOutput) {
    auto shot = MakeBlock(81, {1, -1, 5, 0.5});
    shot->Reset();
    // 7 is neither of the two levels, so anything the tick writes would show.
    shot->output = 7;
    timeStep = kStep;
    shot->Tick();
    EXPECT_EQ(shot->output, 7);
}

// --- speed sensor ---

TEST_F(SignalGenerator, SpeedSensorShowsTheMeanInputAtEachMark) {
    // Marks add up as K x input x dt, and once their number exceeds one the output becomes marks /
    // (K x elapsed time). Inputs 1 and 3 give 0.5 + 1.5 = 2 marks in 0.25 s, so 2 / (4 x 0.25) =
    // 2. A constant 1 reaches 1.5 marks only at the third step. Between marks the output is held,
    // and with K = 0 no mark comes, so nothing is divided by zero.
    const struct {
        const char* what;
        double marksPerSecond;
        std::vector<double> inputs, outputs;
    } cases[] = {
        // K dt = 0.5 marks a step for an input of 1: the count 1.0 is not more than one mark.
        {"constant 1", 4, {1, 1, 1, 1, 1, 1, 1}, {0, 0, 1, 1, 1, 1, 1}},
        {"the mean of 1 and 3", 4, {1, 3, 2, 2}, {0, 2, 2, 2}},
        {"negative inputs count down", 4, {-1, -1, -1}, {0, 0, -1}},
        {"no marks at K = 0", 0, {5, 5, 5}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HeldSource input;
        auto sensor = MakeBlock(39, {c.marksPerSecond});
        sensor->inputs[kBottom] = &input;
        timeStep = 0.125;
        sensor->Reset();
        std::vector<double> outputs;
        for (double x : c.inputs) {
            input.output = x;
            sensor->Tick();
            outputs.push_back(sensor->output);
        }
        EXPECT_EQ(outputs, c.outputs);
    }
}

TEST_F(SignalGenerator, SpeedSensorCountsAfreshAfterEachMarkAndIsSeenAsAnIntegrator) {
    HeldSource input;
    auto sensor = MakeBlock(39, {4});
    sensor->inputs[kLeft] = &input;
    input.output = 1;
    // Nine steps end exactly on the third mark, which is why both counters must read zero
    // afterwards.
    const std::vector<double> outputs = TickFromReset(*sensor, 9, 0.125);
    // Marks at steps 2, 5 and 8 (every third step), the count cleared at each.
    auto& counter = dynamic_cast<SpeedSensor&>(*sensor);
    EXPECT_EQ(counter.marks, 0.0);
    EXPECT_EQ(counter.countingTime, 0.0);
    EXPECT_EQ(outputs[2], 1.0);

    sensor->inputs[kLeft] = nullptr;
    sensor->output = 9;
    sensor->Tick();
    EXPECT_EQ(sensor->output, 9) << "without an input nothing changes";
    EXPECT_EQ(counter.marks, 0.0);

    // One complex point with both parts nonzero is compared. The count grows as the integral of K
    // x input, so the transfer must equal K / s, with K = 4.
    const std::complex<Real> s{0.3L, 0.7L};
    EXPECT_NEAR(std::abs(EvaluateFraction(BlockTransfer(*sensor, kLeft), s) - 4.0L / s), 0.0L, 1e-15L);
}

// --- suggested steps ---

TEST_F(SignalGenerator, SuggestedStepsAndBlocksThatSetNoBound) {
    // Infinity stands for "no bound" because it can never win when the smallest step is chosen.
    constexpr double kNone = std::numeric_limits<double>::infinity();
    // The steps scale with the block's own time: a quarter of the half period for codes 29 and 30,
    // a fifth of the pulse length for 33 and a tenth of the pulse time for 81. For the harmonic,
    // frequency 2 means a period of 0.5, and 1/36 divides it into 18 steps.
    const struct {
        TypeCode code;
        std::vector<double> params;
        double step;
    } cases[] = {
        {29, {1, 0.5, 0}, 0.125},   {30, {1, 2, 0}, 0.5},
        {115, {1, 2, 0}, 1.0 / 36}, {32, {0, 1}, 0.1},
        {33, {1, 2, 1}, 0.2},       {33, {1, 1, 1}, kNone},     // a pulse of no length
        {81, {1, 0, 1, 0}, 0.1},    {81, {0, 0, 1, 0}, kNone},  // a pulse time of 0
        {81, {-1, 0, 1, 0}, kNone}, {39, {4}, 0.1},
    };
    for (const auto& c : cases) {
        auto block = MakeBlock(c.code, c.params);
        EXPECT_DOUBLE_EQ(block->MaxStep(), c.step) << "code " << c.code << ", first parameter " << c.params.front();
    }
}

TEST_F(SignalGenerator, AnInstantPulseLeavesTheAutomaticStepToTheOtherBlocks) {
    const struct {
        const char* drawing;
        double step;
    } cases[] = {
        {"33 lR", 100},                // alone: the step choice's own start
        {"33 lR\n. .\n30 lR", 0.125},  // beside a meander of half period 0.5
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.drawing);
        auto schema = testing::DrawSchema(c.drawing);
        // Both ends of the pulse are at 1, so its length is zero. A bound proportional to that
        // length would be a step of 0 and would override the 0.125 that the meander asks for.
        ParamBlockAt(*schema, {0, 0}).params = {1, 1, 1, 0};
        testing::MarkPoint(*schema, 0, 1, 0);
        ASSERT_TRUE(CompilesForRun(*schema));
        const ModelFault fault = ChooseStep(*schema);
        EXPECT_FALSE(fault) << fault.Describe();
        EXPECT_EQ(schema->step, c.step);
    }
}

}  // namespace
}  // namespace mivo::blocktest

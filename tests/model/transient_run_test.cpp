// The page loop of a transient study: step count, clamping, faults, cancel and continue, scales.
#include "model/transient_run.h"
#include "model/compiler.h"
#include "model/part_registry.h"
#include "model/run.h"
#include "model/run_state.h"
#include "model/schema.h"
#include "support/schema_drawing.h"
#include "support/scripted_user_interface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace mivo {
namespace {

// A source whose output is whatever its function says at each tick; counts its resets and ticks.
class ScriptedSource : public Block {
public:
    // This must be set before the first tick, since calling an empty std::function throws. It
    // receives the number of ticks since the last reset, starting at 0.
    std::function<double(int tick)> value;
    // Reset does not clear this counter, unlike ticks, so it shows whether a later page reset the
    // blocks again.
    int resets = 0;
    int ticks = 0;
    int stops = 0;
    double maxStep = 0.1;

    ScriptedSource() { typeCode = kConstantGeneratorCode; }
    void Draw(const Rect&, Canvas&) const override {}
    void Reset() override {
        ++resets;
        ticks = 0;
        output = 0;
    }
    void Tick() override { output = value(ticks++); }
    void Stop() override { ++stops; }
    // The automatic step is taken from this value. With the default of 0.1, an endTime of 0.6
    // gives six ticks.
    double MaxStep() const override { return maxStep; }
};

class TransientRunTest : public ::testing::Test {
protected:
    // Sources in rows 0.., each with a line to its right carrying view point A, B, ...
    ScriptedSource& AddSource(std::function<double(int)> value) {
        // The row number is also the number of the view point, so the first source carries point
        // A, the second B. The schema takes ownership, and the returned reference stays valid
        // because the block itself does not move.
        const int row = sources_++;
        auto source = std::make_unique<ScriptedSource>();
        source->value = std::move(value);
        ScriptedSource& ref = *source;
        schema->Put(0, row, std::move(source));
        testing::Draw(*schema, "lR", 1, row);
        testing::MarkPoint(*schema, row, 1, row);
        return ref;
    }

    // Compiling comes before the choice of the step, and both must be done before a TransientRun
    // is made. An ASSERT that fails here leaves only this helper, not the test that called it.
    void Prepare() {
        ASSERT_FALSE(CompileForRun(*schema));
        ASSERT_FALSE(ChooseStep(*schema));
    }

    // The page length is global, so a test that shortens it must not affect the next one.
    void SetUp() override { endTime = 10.0; }
    void TearDown() override { endTime = 10.0; }

    std::unique_ptr<Schema> schema = NewSchema();
    testing::ScriptedUserInterface ui;
    int sources_ = 0;
};

TEST_F(TransientRunTest, FirstPageOfTenSecondsAtOneHundredthHasOneThousandTicks) {
    ScriptedSource& source = AddSource([](int tick) { return tick; });
    schema->autoStep = 0;
    schema->step = 0.01;
    std::vector<double> tickTimes;
    // The probe is connected to nothing and only notes the model time at its ticks. It writes
    // through a pointer to the test's vector, which therefore has to outlive the run.
    struct TimeProbe : Block {
        std::vector<double>* times;
        void Draw(const Rect&, Canvas&) const override {}
        void Tick() override { times->push_back(modelTime); }
    };
    auto probe = std::make_unique<TimeProbe>();
    probe->typeCode = 6;
    probe->times = &tickTimes;
    schema->Put(5, 5, std::move(probe));
    Prepare();

    TransientRun run(*schema);
    // The reset happens in the constructor, before any page is run.
    EXPECT_EQ(source.resets, 1);
    EXPECT_EQ(run.RunSegment(nullptr), SegmentEnd::Completed);
    EXPECT_EQ(source.ticks, 1000);
    EXPECT_NEAR(run.t, 10.0, 1e-12);
    EXPECT_EQ(run.segmentEnd, run.t);
    ASSERT_EQ(tickTimes.size(), 1000u);
    // A tick sees the time at the beginning of its step. The 1000 ticks run from 0.00 to 9.99, and
    // t reaches 10 only after the last one.
    EXPECT_EQ(tickTimes.front(), 0.0);
    EXPECT_NEAR(tickTimes.back(), 9.99, 1e-12);
    EXPECT_EQ(run.samples.count(), 1000u);
    EXPECT_EQ(run.samples.At(999), 999.0f);

    // "Далее": the next page is as long as the visible range, and the blocks are not reset.
    EXPECT_EQ(run.RunSegment(nullptr), SegmentEnd::Completed);
    EXPECT_EQ(source.resets, 1);
    // The visible range is 10.5 long, the page length plus a lead of 0.5. The second page ends at
    // 20, so it starts at 9.5 and shows the last half second again without computing it a second
    // time.
    EXPECT_NEAR(run.segmentStart, 9.5, 1e-12);
    EXPECT_NEAR(run.t, 20.0, 1e-12);
    EXPECT_EQ(source.ticks, 2000);
}

TEST_F(TransientRunTest, InfinitiesAndNaNAreClamped) {
    const double inf = std::numeric_limits<double>::infinity();
    const double values[] = {inf, -inf, std::numeric_limits<double>::quiet_NaN(), 3e20, -3e20, 1.5};
    AddSource([&](int tick) { return values[tick % 6]; });
    Prepare();
    // Six steps of 0.1 show the six values once. The length is set before the run is created.
    endTime = 0.6;
    TransientRun run(*schema);
    run.RunSegment(nullptr);
    ASSERT_EQ(run.samples.count(), 6u);
    // Values are limited to 1e20 in magnitude, and NaN becomes the upper limit.
    const float expected[] = {1e20f, -1e20f, 1e20f, 1e20f, -1e20f, 1.5f};
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(run.samples.At(i), expected[i]) << i;
    // An infinity that a block merely returns is clamped silently. Only an arithmetic fault during
    // the calculation, as in the next test, produces a message.
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(TransientRunTest, ArithmeticFaultEndsThePageAndKeepsTheSamples) {
    // volatile keeps the compiler from working out the division in advance, so it really happens
    // at tick 50.
    volatile double zero = 0.0;
    AddSource([&](int tick) { return tick == 50 ? 1.0 / zero : tick; });
    Prepare();
    TransientRun run(*schema);
    EXPECT_EQ(run.RunSegment(nullptr), SegmentEnd::ArithmeticFault);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0], "Мат.ошибка. Возможно в системе сильно расходящийся процесс!");
    // The step with the fault leaves no sample: ticks 0 to 49 give 50 of them, and t stays at 50 *
    // 0.1 = 5.0.
    EXPECT_EQ(run.samples.count(), 50u);
    EXPECT_NEAR(run.t, 5.0, 1e-12);
    EXPECT_EQ(run.segmentEnd, run.t);

    // The study stays usable: the next page goes on from the state reached.
    EXPECT_EQ(run.RunSegment(nullptr), SegmentEnd::Completed);
    EXPECT_GT(run.samples.count(), 50u);
}

TEST_F(TransientRunTest, CancelIsSeenEveryTwoHundredOneStepsAndContinueResumes) {
    ScriptedSource& source = AddSource([](int tick) { return tick; });
    schema->autoStep = 0;
    schema->step = 0.01;
    Prepare();
    TransientRun run(*schema);
    std::vector<int> percents;
    // The callback is asked after each 201 steps, and a false answer ends the page. The second
    // call returns false, hence 2 * 201 = 402 ticks.
    EXPECT_EQ(run.RunSegment([&](int percent) {
        percents.push_back(percent);
        return percents.size() < 2;
    }),
              SegmentEnd::Cancelled);
    EXPECT_EQ(source.ticks, 402);
    ASSERT_EQ(percents.size(), 2u);
    EXPECT_EQ(percents[0], 24);  // (2.01 + 0.5) * 100 / 10.5
    EXPECT_EQ(percents[1], 43);  // (4.02 + 0.5) * 100 / 10.5

    EXPECT_EQ(run.RunSegment(nullptr), SegmentEnd::Completed);
    EXPECT_EQ(source.resets, 1);
    // Sample 402 holds the value of tick 402, so no tick was lost or repeated where the page was
    // cancelled.
    EXPECT_EQ(run.samples.At(402), 402.0f);  // the trajectory goes straight on
}

TEST_F(TransientRunTest, ProgressCallbackCanRequestAbort) {
    AddSource([](int) { return 0.0; });
    schema->autoStep = 0;
    schema->step = 0.01;
    Prepare();
    TransientRun run(*schema);
    // The callback itself returns true, so it is the abort request alone that stops the run, and
    // it takes effect at this same check after 201 steps.
    run.RunSegment([&](int) {
        run.RequestAbort();
        return true;
    });
    EXPECT_EQ(run.stepsDone(), 201);
}

TEST_F(TransientRunTest, RecordsPointsMarkedAndShownAtCreationInLetterOrder) {
    AddSource([](int) { return 1.0; });
    AddSource([](int) { return 2.0; });
    AddSource([](int) { return 3.0; });
    schema->viewPoints[1].shown = 0;
    Prepare();
    // Two steps with two recorded points give four samples, stored step by step: A, C, A, C.
    endTime = 0.2;
    TransientRun run(*schema);
    schema->viewPoints[1].shown = 1;  // too late for this study
    run.RunSegment(nullptr);
    EXPECT_EQ(run.points, (std::vector<std::uint8_t>{0, 2}));
    ASSERT_EQ(run.samples.count(), 4u);
    run.samples.Rewind();
    EXPECT_EQ(run.samples.ReadNext(), 1.0f);
    EXPECT_EQ(run.samples.ReadNext(), 3.0f);
    run.samples.ReadNext();
    run.samples.ReadNext();
    EXPECT_EQ(run.samples.ReadNext(), 0.0f);  // past the last sample
}

TEST_F(TransientRunTest, PointWithoutABlockRecordsZero) {
    AddSource([](int) { return 7.0; });
    testing::Draw(*schema, "tB", 50, 50);
    testing::MarkPoint(*schema, 1, 50, 50);
    Prepare();
    // This has to come after Prepare, which links points to the blocks feeding their lines.
    schema->viewPoints[1].block = nullptr;  // as for a point whose line could not be traced
    endTime = 0.1;
    TransientRun run(*schema);
    run.RunSegment(nullptr);
    // One step records both points, A first. The point without a block still takes its place, so
    // the samples keep their fixed spacing.
    ASSERT_EQ(run.samples.count(), 2u);
    EXPECT_EQ(run.samples.At(1), 0.0f);
}

TEST_F(TransientRunTest, AutoScaleWidensOwnOrCommonScale) {
    AddSource([](int tick) { return tick == 3 ? -4.0 : 2.5; });
    Prepare();
    endTime = 0.5;
    {
        TransientRun run(*schema);
        // The first flag turns automatic scaling on, the second chooses the common scale. Here the
        // point's own range grows to take in the -4.0 of tick 3 and the 2.5 of the others.
        run.RunSegment(nullptr, {true, false});
        EXPECT_EQ(schema->viewPoints[0].scaleMin, -4.0);
        EXPECT_EQ(schema->viewPoints[0].scaleMax, 2.5);
    }
    schema->viewPoints[0].scaleMin = 0.0;
    schema->viewPoints[0].scaleMax = 1.0;
    TransientRun run(*schema);
    // With the common scale the point's own range stays at 0 to 1, and the extremes go to the
    // run's commonMin and commonMax.
    run.RunSegment(nullptr, {true, true});
    EXPECT_EQ(run.commonMin, -4.0);
    EXPECT_EQ(run.commonMax, 2.5);
    EXPECT_EQ(schema->viewPoints[0].scaleMax, 1.0);
}

TEST_F(TransientRunTest, DestroyingTheStudyStopsEveryBlockOnce) {
    ScriptedSource& source = AddSource([](int) { return 0.0; });
    Prepare();
    { TransientRun run(*schema); }
    EXPECT_EQ(source.stops, 1);
}

TEST_F(TransientRunTest, AutomaticStepIsChosenOnceAndKept) {
    AddSource([](int) { return 0.0; }).maxStep = 0.002;
    schema->autoStep = 1;
    Prepare();
    EXPECT_EQ(schema->step, 0.002);
    EXPECT_EQ(schema->autoStep, 0);
    EXPECT_EQ(timeStep, 0.002);
    // A new limit on the block has no effect any more: the first choice switched autoStep off, so
    // the second call keeps 0.002.
    dynamic_cast<ScriptedSource*>(schema->At(0, 0))->maxStep = 0.5;
    ASSERT_FALSE(ChooseStep(*schema));
    EXPECT_EQ(schema->step, 0.002);
}

TEST_F(TransientRunTest, UnusableStepsAreRefused) {
    // NaN needs its own case because comparisons with it are false, so a test for step <= 0 alone
    // would let it pass.
    for (double step :
         {0.0, -0.01, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        schema->autoStep = 0;
        schema->step = step;
        EXPECT_EQ(ChooseStep(*schema).code, kErrorBadParameter) << step;
    }
}

}  // namespace
}  // namespace mivo

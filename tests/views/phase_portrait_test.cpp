// The phase portrait without its window: recorded pairs, ranges, pixels, arrows and the export.
#include "views/plot/phase_portrait.h"

#include "blocks/block_library.h"
#include "model/compiler.h"
#include "model/run.h"
#include "model/schema.h"
#include "support/schema_drawing.h"
#include "support/scripted_user_interface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace mivo {
namespace {

class PhasePortrait : public ::testing::Test {
protected:
    void SetUp() override { InstallBlockLibrary(); }

    // A step into a negative feedback loop round an aperiodic link (K = 1, T = 1): x = 0.5 (1 - e^(-2t)).
    // Point A at the link's output, B at the summator's output, C at the step.
    static std::unique_ptr<Schema> FirstOrderLoop() {
        auto schema = testing::DrawSchema(
            "0 lR 2 lR 10 lB\n"
            ". . rT rL rL tL");
        testing::MarkPoint(*schema, 0, 5, 0);
        testing::MarkPoint(*schema, 1, 3, 0);
        testing::MarkPoint(*schema, 2, 1, 0);
        schema->step = 0.01;
        schema->autoStep = 0;
        EXPECT_FALSE(CompileForRun(*schema));
        EXPECT_FALSE(ChooseStep(*schema));
        return schema;
    }

    testing::ScriptedUserInterface ui_;
};

Recorder Pairs(std::initializer_list<std::pair<float, float>> pairs) {
    Recorder r;
    for (auto [x, y] : pairs) {
        r.Append(x);
        r.Append(y);
    }
    return r;
}

TEST_F(PhasePortrait, RecordsTheSignalAgainstItsDerivativeFromTheSecondStep) {
    auto schema = FirstOrderLoop();
    PhaseRun run(*schema, 0, kDerivativeAxis, 1.0);
    ASSERT_EQ(run.RunPage({}), SegmentEnd::Completed);
    // 100 steps, the first without a previous sample.
    ASSERT_EQ(run.samples.count(), 2u * 99);
    // Along the loop's response dx/dt = 1 - 2x.
    for (std::size_t i = 10; i < 99; i += 20) {
        const double x = run.samples.At(2 * i), dx = run.samples.At(2 * i + 1);
        EXPECT_NEAR(dx, 1 - 2 * x, 0.03) << "pair " << i;
    }
    // A later page records every step and goes on from where the first ended.
    const float lastX = run.samples.At(2 * 98);
    run.RunPage({});
    EXPECT_EQ(run.samples.count(), 2u * 199);
    EXPECT_GT(run.samples.At(2 * 99), lastX);
    EXPECT_NEAR(run.time, 2.0, 1e-9);
}

TEST_F(PhasePortrait, SecondPointIsRecordedFromTheFirstStepAndCancelStopsThePage) {
    auto schema = FirstOrderLoop();
    PhaseRun run(*schema, 0, 1, 5.0);
    int calls = 0;
    EXPECT_EQ(run.RunPage([&calls](int) { return ++calls < 1; }), SegmentEnd::Cancelled);
    EXPECT_EQ(run.samples.count(), 2u * 201);
    // A plus B is the step: 1.
    EXPECT_NEAR(run.samples.At(0) + run.samples.At(1), 1.0, 1e-6);
}

TEST_F(PhasePortrait, RangesFollowTheDataOrTheSettingsAndWidenConstants) {
    const PhaseRanges set{-1, 3, -2, 2};
    const Recorder pairs = Pairs({{5, 1}, {5, -4}, {5, 2.5f}});
    const PhaseRanges automatic = ComputePhaseRanges(pairs, true, set);
    // A constant signal gives value ± 1e-8, not a range that reaches back to 0.
    EXPECT_DOUBLE_EQ(automatic.minX, 5 - 1e-8);
    EXPECT_DOUBLE_EQ(automatic.maxX, 5 + 1e-8);
    EXPECT_EQ(automatic.minY, -4);
    EXPECT_EQ(automatic.maxY, 2.5);
    const PhaseRanges manual = ComputePhaseRanges(pairs, false, set);
    EXPECT_EQ(manual.minX, -1);
    EXPECT_EQ(manual.maxY, 2);
    const PhaseRanges empty = ComputePhaseRanges(Recorder{}, true, set);
    EXPECT_DOUBLE_EQ(empty.minX, -1e-8);
    EXPECT_DOUBLE_EQ(empty.maxY, 1e-8);
}

TEST_F(PhasePortrait, PixelsKeepMarginsAndMapBack) {
    const PhaseView view{{0, 10, -5, 5}, {0, 0, 440, 240}};
    EXPECT_EQ(view.PixelOf(0, 5).x, 20);
    EXPECT_EQ(view.PixelOf(0, 5).y, 20);
    EXPECT_EQ(view.PixelOf(10, -5).x, 420);
    EXPECT_EQ(view.PixelOf(10, -5).y, 220);
    EXPECT_DOUBLE_EQ(view.XAt(220), 5);
    EXPECT_DOUBLE_EQ(view.YAt(120), 0);
}

TEST_F(PhasePortrait, ArrowsComeEveryNinetyPixelsAndPointBack) {
    const PhaseView view{{0, 10, 0, 10}, {0, 0, 440, 440}};  // 40 pixels a unit both ways
    // 2 units = 80 pixels: no arrow.
    EXPECT_TRUE(TracePhase(Pairs({{1, 1}, {2, 1}, {3, 1}}), view).arrows.empty());
    // Going right by 1 unit a pair: an arrow once past 90 pixels (at x = 4), then at x = 7.
    const PhaseTrace trace = TracePhase(Pairs({{1, 1}, {2, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}}), view);
    EXPECT_EQ(trace.line.size(), 7u);  // the repeated pair adds no pixel
    ASSERT_EQ(trace.arrows.size(), 2u);
    const PhaseArrow& arrow = trace.arrows[0];
    EXPECT_EQ(arrow.tip.x, view.PixelOf(4, 1).x);
    // Pointing back along a curve that goes right: both strokes end to the left of the tip.
    EXPECT_LT(arrow.left.x, arrow.tip.x);
    EXPECT_LT(arrow.right.x, arrow.tip.x);
    EXPECT_EQ(arrow.left.y - arrow.tip.y, -(arrow.right.y - arrow.tip.y));
    EXPECT_EQ(trace.arrows[1].tip.x, view.PixelOf(7, 1).x);
}

TEST_F(PhasePortrait, ExportWritesTheOrdinateFirst) {
    std::ostringstream out;
    WritePhaseText(Pairs({{1, 2}}), out);
    EXPECT_EQ(out.str(), " 2.00000000000000E+0000  1.00000000000000E+0000\n");
}

}  // namespace
}  // namespace mivo

// A transient study as the window shows it: its scales, its traced curves, its picture and its export.
#include "views/plot/curve_export.h"
#include "views/plot/curve_trace.h"
#include "views/plot/transient_picture.h"
#include "views/plot/transient_scales.h"
#include "views/plot/transient_scene.h"

#include "blocks/block_library.h"
#include "model/compiler.h"
#include "model/number_text.h"
#include "model/recorder.h"
#include "model/run.h"
#include "model/run_state.h"
#include "model/schema.h"
#include "model/transient_run.h"
#include "support/recording_canvas.h"
#include "support/schema_drawing.h"
#include "support/scripted_user_interface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace mivo {
namespace {

class TransientStudy : public ::testing::Test {
protected:
    void SetUp() override {
        InstallBlockLibrary();
        savedEnd_ = endTime;
        endTime = 10.0;
    }
    void TearDown() override { endTime = savedEnd_; }

    // A step into a negative feedback loop round an aperiodic link (K = 1, T = 1): 0.5 (1 - e^(-2t)).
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
        return schema;
    }

    static void Prepare(Schema& schema) {
        ASSERT_FALSE(CompileForRun(schema));
        ASSERT_FALSE(ChooseStep(schema));
    }

    testing::ScriptedUserInterface ui_;
    double savedEnd_ = 10.0;
};

TEST_F(TransientStudy, ScalesFollowTheDataInBothModes) {
    auto schema = FirstOrderLoop();
    Prepare(*schema);
    TransientRun run(*schema);
    run.RunSegment({}, {true, true});

    const TransientScales single = ApplyScaleSettings(run, {true, true, 0, 1});
    EXPECT_TRUE(single.singleScale);
    EXPECT_EQ(single.viewMin, 0.0);          // the range takes in 0
    EXPECT_NEAR(single.viewMax, 1.0, 1e-6);  // the step
    EXPECT_EQ(run.commonMin, single.viewMin);
    EXPECT_EQ(run.commonMax, single.viewMax);

    const TransientScales perCurve = ApplyScaleSettings(run, {true, false, 0, 1});
    EXPECT_FALSE(perCurve.singleScale);
    EXPECT_EQ(perCurve.viewMin, -125.0);
    EXPECT_EQ(perCurve.viewMax, 125.0);
    const ViewPoint& a = schema->viewPoints[0];
    EXPECT_NEAR(a.scaleMax, 0.5, 1e-3);
    EXPECT_GE(a.scaleMin, 0.0);
    // Each curve fills the plot by its own largest value: 125 % of it at the top.
    const CurveScale scaleA = CurveScaleOf(a, perCurve);
    EXPECT_NEAR(scaleA.hi, 1.25 * a.scaleMax, 1e-12);
    EXPECT_NEAR(scaleA.lo, -1.25 * a.scaleMax, 1e-12);

    // Manual common scale; a flat range is widened.
    const TransientScales manual = ApplyScaleSettings(run, {false, true, 2, 2});
    EXPECT_EQ(manual.viewMin, 0.0);
    EXPECT_EQ(manual.viewMax, 2.0);
    const TransientScales flat = ApplyScaleSettings(run, {false, true, 0, 0});
    EXPECT_NEAR(flat.viewMax - flat.viewMin, 2e-7, 1e-12);
}

TEST_F(TransientStudy, OneRecordedPointForcesASingleScale) {
    auto schema = FirstOrderLoop();
    schema->viewPoints[1].shown = 0;
    schema->viewPoints[2].shown = 0;
    Prepare(*schema);
    TransientRun run(*schema);
    run.RunSegment({});
    EXPECT_TRUE(ApplyScaleSettings(run, {true, false, 0, 1}).singleScale);
}

TEST_F(TransientStudy, ExportWritesEveryThirdSampleOfTheMiddlePointInTheStudysStep) {
    auto schema = FirstOrderLoop();
    Prepare(*schema);
    TransientRun run(*schema);
    run.RunSegment({});
    ASSERT_EQ(run.stepsDone(), 1000);
    // A dialog changes the schema's step later: the study keeps its own.
    schema->step = 0.5;
    std::ostringstream out;
    WriteCurveText(TrackOf(run, 1), out);
    std::istringstream lines(out.str());
    std::string line;
    std::int64_t j = 0;
    while (std::getline(lines, line)) {
        ASSERT_EQ(line.size(), 47u) << line;
        EXPECT_EQ(line.substr(0, 23), FormatExport(static_cast<double>(j) * 0.01));
        EXPECT_EQ(line.substr(24), FormatExport(run.samples.At(static_cast<std::size_t>(j) * 3 + 1)));
        ++j;
    }
    EXPECT_EQ(j, 1000);

    const auto path = std::filesystem::temp_directory_path() / "mivo-views-export.txt";
    ASSERT_TRUE(SaveCurveText(TrackOf(run, 0), path.string()));
    std::ifstream file(path);
    std::getline(file, line);
    EXPECT_EQ(line, FormatExport(0.0) + " " + FormatExport(run.samples.At(0)));
    std::filesystem::remove(path);
    EXPECT_FALSE(SaveCurveText(TrackOf(run, 0), "/nonexistent-folder/a.txt"));
}

TEST_F(TransientStudy, ExportedResponseMatchesTheFirstOrderLoop) {
    auto schema = FirstOrderLoop();
    Prepare(*schema);
    TransientRun run(*schema);
    run.RunSegment({});
    for (std::int64_t j = 0; j < run.stepsDone(); j += 50) {
        const double t = static_cast<double>(j) * run.step();
        // Explicit Euler with the loop reading the previous step's output: within a few steps' error.
        EXPECT_NEAR(run.samples.At(static_cast<std::size_t>(j) * 3), 0.5 * (1 - std::exp(-2 * t)), 0.02) << "t " << t;
    }
}

// A recorder holding one point's samples.
struct Track {
    Recorder samples;
    SampleTrack Of(double step) const { return {&samples, 1, 0, step, static_cast<std::int64_t>(samples.count())}; }
};

TEST_F(TransientStudy, TracingKeepsAFewVerticesPerPixelColumn) {
    Track track;
    const int steps = 1'000'000;
    for (int j = 0; j < steps; ++j) track.samples.Append(static_cast<float>(std::sin(j * 1e-3)));
    const PlotFrame frame{{0, 0, 400, 300}, 0.0, 1000.0};
    std::vector<Point> vertices;
    int progressCalls = 0;
    ASSERT_TRUE(
        TraceCurve(track.Of(0.001), frame, {-1, 1}, false, vertices, [&](double) { return ++progressCalls > 0; }));
    EXPECT_LE(vertices.size(), 4u * 401u);
    EXPECT_GE(vertices.size(), 400u);
    EXPECT_EQ(progressCalls, steps / kSamplesPerDrawProgress);
    // Every column's extent reaches the curve's extremes within it: the peaks stay visible.
    const auto [low, high] =
        std::minmax_element(vertices.begin(), vertices.end(), [](Point a, Point b) { return a.y < b.y; });
    EXPECT_EQ(low->y, frame.YOf(1.0, -1, 1));
    EXPECT_EQ(high->y, frame.YOf(-1.0, -1, 1));
    // A stop from the progress ends the trace early.
    EXPECT_FALSE(TraceCurve(track.Of(0.001), frame, {-1, 1}, false, vertices, [](double) { return false; }));
}

TEST_F(TransientStudy, SteppedSignalsAreStaircasesSmoothOnesPolylines) {
    Track track;
    for (float v : {0.f, 0.f, 1.f, 1.f}) track.samples.Append(v);
    const PlotFrame frame{{0, 0, 40, 120}, 0.0, 4.0};  // 10 pixels a step
    std::vector<Point> stairs, smooth;
    TraceCurve(track.Of(1.0), frame, {0, 1}, true, stairs);
    TraceCurve(track.Of(1.0), frame, {0, 1}, false, smooth);
    const std::vector<Point> expectedStairs{{0, 110}, {10, 110}, {20, 110}, {20, 10}, {30, 10}};
    const std::vector<Point> expectedSmooth{{0, 110}, {10, 110}, {20, 10}, {30, 10}};
    auto same = [](const std::vector<Point>& a, const std::vector<Point>& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                          [](Point p, Point q) { return p.x == q.x && p.y == q.y; });
    };
    EXPECT_TRUE(same(stairs, expectedStairs));
    EXPECT_TRUE(same(smooth, expectedSmooth));
    // The trace starts at time 0 even when the view starts in the left margin, and only takes the
    // samples of the visible time.
    TraceCurve(track.Of(1.0), {{0, 0, 50, 120}, -1.0, 2.5}, {0, 1}, false, smooth);
    ASSERT_EQ(smooth.size(), 3u);
    EXPECT_EQ(smooth[0].x, 14);  // t = 0 of -1 .. 2.5 over 50 pixels
    EXPECT_EQ(smooth[2].x, 43);  // t = 2, the last sample before 2.5
}

TEST_F(TransientStudy, PictureDrawsAxesGridCurvesAndPercentLabels) {
    auto schema = FirstOrderLoop();
    schema->viewPoints[0].colour = Rgb(255, 0, 0);
    schema->viewPoints[2].colour = Rgb(0, 0, 255);
    schema->viewPoints[1].shown = 0;
    Prepare(*schema);
    TransientRun run(*schema);
    run.RunSegment({});
    const TransientScales scales = ApplyScaleSettings(run, {true, false, 0, 1});
    const TransientScene scene = MakeTransientScene(run, scales, {0, 0, 600, 300}, true);
    ASSERT_EQ(scene.curves.size(), 2u);
    EXPECT_TRUE(scene.curves[1].stepped);   // the step generator
    EXPECT_FALSE(scene.curves[0].stepped);  // the aperiodic link

    testing::RecordingCanvas canvas;
    ASSERT_TRUE(DrawTransientPicture(canvas, scene));
    const auto has = [&](const std::string& call) {
        return std::find(canvas.calls.begin(), canvas.calls.end(), call) != canvas.calls.end();
    };
    EXPECT_TRUE(has("pen 0000FF 3"));  // red (0x00BBGGRR), half as wide as "1" when bold
    EXPECT_TRUE(has("pen FF0000 3"));
    EXPECT_TRUE(has("text 2,139 0%"));   // the time axis at the middle of -125 .. 125
    EXPECT_TRUE(has("text 2,27 100%"));  // grid step 50 %
    EXPECT_GE(canvas.Count("polyline"), 2);
    EXPECT_GT(canvas.Count("pen 008000"), 0);  // both axes
    // The last time label, at the right edge, stands wholly inside (the canvas measures 6 pixels a byte).
    const auto isLastLabel = [](const std::string& call) { return call.starts_with("text ") && call.ends_with(" 10"); };
    const auto last = std::find_if(canvas.calls.begin(), canvas.calls.end(), isLastLabel);
    ASSERT_NE(last, canvas.calls.end());
    EXPECT_EQ(*last, "text 588," + std::to_string(300 - kLabelPixels - 2) + " 10");

    monochrome = true;
    testing::RecordingCanvas black;
    DrawTransientPicture(black, scene);
    monochrome = false;
    EXPECT_EQ(black.Count("pen 0000FF"), 0);
    EXPECT_EQ(black.Count("pen 008000"), 0);

    // The whole graph: time from the left margin to t.
    const TransientScene whole = MakeTransientScene(run, scales, {0, 0, 600, 300}, false, SceneRange::Whole);
    EXPECT_DOUBLE_EQ(whole.frame.start, run.leftMargin);
    EXPECT_DOUBLE_EQ(whole.frame.end, run.t);

    testing::RecordingCanvas legend;
    DrawTransientLegend(legend, {0, 0, 400, 60}, MakeLegend(run), true);
    EXPECT_EQ(legend.Count("text"), 2);
    EXPECT_EQ(LegendText({kBlack, 'C', 0, 1}, true), "Точка C   min:0   max:1");
    EXPECT_EQ(LegendText({kBlack, 'A', 0, 1}, false), "Точка A");
}

TEST_F(TransientStudy, RecordedPositionsCountOnlyTheRecordedPoints) {
    auto schema = FirstOrderLoop();
    schema->viewPoints[1].shown = 0;  // B not recorded
    Prepare(*schema);
    TransientRun run(*schema);
    schema->viewPoints[1].shown = 1;  // shown later, still not recorded
    EXPECT_EQ(RecordedPosition(run, 0), 0);
    EXPECT_EQ(RecordedPosition(run, 1), -1);
    EXPECT_EQ(RecordedPosition(run, 2), 1);
}

// A curve at zero runs along the time axis: the first points' default colours must stand out from it
// and from one another.
TEST(TransientColours, FirstPointsDifferFromTheAxesAndEachOther) {
    const auto points = DefaultViewPoints();
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NE(points[i].colour, kAxisColour) << ViewPointLetter(static_cast<int>(i));
        for (std::size_t j = 0; j < i; ++j) EXPECT_NE(points[i].colour, points[j].colour);
    }
}

}  // namespace
}  // namespace mivo

// The plot's arithmetic: grid steps, pixel mapping, the zoom bars and the print placement.
#include "widgets/plot/nice_step.h"
#include "widgets/plot/plot_frame.h"
#include "widgets/plot/print_placement.h"
#include "widgets/plot/zoom_bar_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace mivo {
namespace {

TEST(NiceStep, RoundFractionsOfTheRange) {
    struct Case {
        double range;
        double step;
    } cases[] = {
        {10, 2},        {3, 0.5},     {0.7, 0.1},     {7.5, 1.5},     {1, 0.2},   {1.2, 0.2},  {1.25, 0.25},
        {99, 1.5 * 10}, {2.5e6, 5e5}, {1e-10, 2e-11}, {5e-11, 5e-11}, {0, 5e-11}, {-3, 5e-11},
    };
    for (const Case& c : cases) EXPECT_NEAR(NiceStep(c.range), c.step, c.step * 1e-12) << "range " << c.range;
    EXPECT_EQ(NiceStep(std::numeric_limits<double>::quiet_NaN()), 0.0);
    EXPECT_EQ(NiceStep(std::numeric_limits<double>::infinity()), 0.0);
}

TEST(GridValues, MultiplesOfTheStepAndBounded) {
    const std::vector<double> lines = GridValues(-1, 9);  // step 2
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines.front(), 0);
    EXPECT_EQ(lines.back(), 8);
    const std::vector<double> earlier = GridValues(-1, 9, 1);
    ASSERT_EQ(earlier.size(), 6u);
    EXPECT_EQ(earlier.front(), -2);
    // A file of ±1e308 makes the range infinite; the step is then 0 and the loop must still end.
    EXPECT_TRUE(GridValues(-1e308, 1e308).empty());
    // Far from the origin a tiny step no longer moves the value: the count bounds the loop.
    EXPECT_EQ(GridValues(1e22, 1e22).size(), static_cast<std::size_t>(kMaxGridLines));
    EXPECT_TRUE(GridValues(0, std::numeric_limits<double>::quiet_NaN()).empty());
}

TEST(PlotFrame, MapsTimeAndValuesWithTenPixelMarginsAndBack) {
    const PlotFrame frame{{0, 0, 500, 220}, -0.5, 10.0};
    EXPECT_EQ(frame.XOf(-0.5), 0);
    EXPECT_EQ(frame.XOf(10.0), 500);
    EXPECT_EQ(frame.XOf(0.0), 24);  // 0.5 * 500 / 10.5 = 23.8
    EXPECT_EQ(frame.YOf(1.0, 0.0, 1.0), 10);
    EXPECT_EQ(frame.YOf(0.0, 0.0, 1.0), 210);
    EXPECT_EQ(frame.YOf(0.5, 0.0, 1.0), 110);
    EXPECT_NEAR(frame.TimeAt(250), 4.75, 1e-12);
    EXPECT_NEAR(frame.ValueAt(110, 0.0, 1.0), 0.5, 1e-12);
    EXPECT_NEAR(frame.ValueAt(10, -2.0, 4.0), 4.0, 1e-12);
    // Values far off the scale and empty ranges stay within a drawable range.
    EXPECT_EQ(frame.YOf(1e20, 0.0, 1.0), -10'000'000 + 10);
    EXPECT_EQ(frame.YOf(std::numeric_limits<double>::quiet_NaN(), 0.0, 1.0), 10);
    EXPECT_EQ((PlotFrame{{0, 0, 100, 100}, 3.0, 3.0}).XOf(5.0), 0);
}

TEST(ZoomBar, EndsMapToTheVisibleRangesAndBack) {
    // Time: from the left margin -0.5 to t = 10.
    const VisibleRange time = TimeRangeOf(100, 600, -0.5, 10.0);
    EXPECT_NEAR(time.from, -0.5 + 1.05, 1e-12);
    EXPECT_NEAR(time.to, -0.5 + 6.3, 1e-12);
    const BarEnds timeBar = BarOfTimeRange(time.from, time.to, -0.5, 10.0);
    EXPECT_EQ(timeBar.low, 100);
    EXPECT_EQ(timeBar.high, 600);
    // Values: the bar's low end is at the top, at the high values.
    const VisibleRange values = ValueRangeOf(0, 250, -1.0, 3.0);
    EXPECT_NEAR(values.from, 2.0, 1e-12);
    EXPECT_NEAR(values.to, 3.0, 1e-12);
    const BarEnds valueBar = BarOfValueRange(2.0, 3.0, -1.0, 3.0);
    EXPECT_EQ(valueBar.low, 0);
    EXPECT_EQ(valueBar.high, 250);
    // A range outside the full one is held to the bar; an empty full range selects all of it.
    EXPECT_EQ(BarOfTimeRange(-5.0, 50.0, 0.0, 10.0).low, 0);
    EXPECT_EQ(BarOfTimeRange(-5.0, 50.0, 0.0, 10.0).high, 1000);
    EXPECT_EQ(BarOfValueRange(1.0, 1.0, 1.0, 1.0).high, 1000);
}

TEST(ZoomBar, PressesAndDragsMoveTheRightEnds) {
    const int length = 500;  // pixels; ends at value v are at v / 2 pixels
    struct Case {
        const char* what;
        int press;
        int drag;  // -1: no drag
        int low, high;
    } cases[] = {
        {"before the selection: low to 0", 20, -1, 0, 800},
        {"after the selection: high to 1000", 450, -1, 200, 1000},
        {"near the low end: drag it", 105, 150, 300, 800},
        {"near the high end: drag it", 395, 300, 200, 600},
        {"inside: drag the whole selection", 250, 300, 300, 900},
        {"the whole selection stops at the end", 250, 480, 400, 1000},
        {"the low end stops short of the high one", 100, 499, 798, 800},
    };
    for (const Case& c : cases) {
        ZoomBarModel bar;
        bar.Set(200, 800);
        bar.Press(c.press, length);
        if (c.drag >= 0) bar.Drag(c.drag, length);
        bar.Release();
        EXPECT_EQ(bar.low(), c.low) << c.what;
        EXPECT_EQ(bar.high(), c.high) << c.what;
    }
    ZoomBarModel bar;
    EXPECT_FALSE(bar.Press(10, 0));
}

TEST(PrintPlacement, LimitsKeepThePictureOnThePrintableArea) {
    const SheetLayout portrait{false, true, 0, 0};
    const SheetLayout landscape{true, true, 0, 0};
    EXPECT_EQ(FullPage(landscape), (Placement{7, 33, 168, 127}));
    EXPECT_EQ(FullPage(portrait), (Placement{43, 6, 142, 146}));
    const Rect page = MapToPrinter(FullPage(landscape), true, 9000, 6000);
    EXPECT_EQ(page.left, 0);
    EXPECT_EQ(page.top, 0);
    EXPECT_EQ(page.right, 9000);
    EXPECT_EQ(page.bottom, 6000);
    EXPECT_EQ(MapToPrinter({43, 6, 142, 76}, false, 990, 1400).bottom, 700);

    Placement p{60, 20, 120, 80};
    // Top-left dragged off the sheet stops at its edge.
    EXPECT_EQ(DragGrip(p, Grip::TopLeft, 0, -30, {}, portrait), (Placement{43, 6, 120, 80}));
    // Shrunk below 5 pixels: the far side moves.
    EXPECT_EQ(DragGrip(p, Grip::TopLeft, 130, 100, {}, portrait), (Placement{130, 100, 135, 105}));
    EXPECT_EQ(DragGrip(p, Grip::Right, 10, 50, {}, portrait), (Placement{60, 20, 65, 80}));
    // A move keeps the size and stops at the edges.
    EXPECT_EQ(DragGrip(p, Grip::Move, 200, 200, {10, 10}, portrait), (Placement{82, 86, 142, 146}));
    // A fixed-size picture keeps its natural size.
    const SheetLayout fixed{false, false, 30, 20};
    EXPECT_EQ(ApplyLimits({50, 10, 140, 140}, fixed), (Placement{50, 10, 80, 30}));
    EXPECT_EQ(ApplyLimits({140, 140, 0, 0}, fixed), (Placement{112, 126, 142, 146}));
    // In proportion to 1000 x 600; a natural rectangle without width leaves the placement.
    EXPECT_EQ(Proportional({43, 6, 142, 70}, 1000, 600, portrait), (Placement{43, 6, 142, 65}));
    EXPECT_EQ(Proportional({43, 6, 142, 70}, 0, 600, portrait), (Placement{43, 6, 142, 70}));
}

TEST(PrintPlacement, HitTestFindsGripsInOrderThenTheInside) {
    const Placement p{50, 20, 110, 80};
    struct Case {
        int x, y;
        bool resizable;
        Grip grip;
    } cases[] = {
        {110, 80, true, Grip::BottomRight}, {81, 82, true, Grip::Bottom},    {108, 50, true, Grip::Right},
        {48, 22, true, Grip::TopLeft},      {112, 18, true, Grip::TopRight}, {50, 80, true, Grip::BottomLeft},
        {80, 20, true, Grip::Top},          {53, 50, true, Grip::Left},      {70, 40, true, Grip::Move},
        {110, 80, false, Grip::None},       {70, 40, false, Grip::Move},     {30, 40, true, Grip::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HitTest(p, c.x, c.y, c.resizable), c.grip) << c.x << "," << c.y << " resizable " << c.resizable;
}

}  // namespace
}  // namespace mivo

// The graph editor's arithmetic: fitting the field, pixels, grid, hit tests, mirroring and the text file.
#include "widgets/plot/graph_field.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

namespace mivo {
namespace {

// Checks the graph functions against results worked out by hand on tables of a few points. Table()
// builds the inputs and ExpectPoints() compares whole tables in order. The pixel tests use one
// view, 440 by 240 pixels over 0 to 10 on both axes, so that a unit is 40 pixels across and 20
// down.
PointTable Table(std::vector<TablePoint> points) { return PointTable{std::move(points)}; }

// Values must match exactly, without a tolerance. The size check leaves this helper before the
// loop could index past the shorter table, but the calling test goes on.
void ExpectPoints(const PointTable& table, const std::vector<TablePoint>& expected) {
    ASSERT_EQ(table.points.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(table.points[i].x, expected[i].x) << "point " << i;
        EXPECT_EQ(table.points[i].y, expected[i].y) << "point " << i;
    }
}

TEST(GraphField, FitsThePointsOrTheDefaultField) {
    const FieldRange empty = FitField({}, false);
    EXPECT_EQ(empty.xMin, -5);
    EXPECT_EQ(empty.xMax, 5);
    EXPECT_EQ(empty.yMin, -5);
    EXPECT_EQ(empty.yMax, 5);
    EXPECT_EQ(FitField({}, true).xMin, 0);

    // A single point has no extent, so each axis is widened to 2e-5 around it: x runs from 2.99999
    // to 3.00001.
    const FieldRange one = FitField(Table({{3, -2}}), false);
    EXPECT_NEAR(one.xMax - one.xMin, 2e-5, 1e-15);
    EXPECT_NEAR(one.yMax - one.yMin, 2e-5, 1e-15);
    EXPECT_DOUBLE_EQ((one.xMin + one.xMax) / 2, 3);

    // The points are not sorted by x, so the limits must come from a search over all of them,
    // separately for each axis.
    const FieldRange spread = FitField(Table({{1, 4}, {-2, 0}, {5, 2}}), false);
    EXPECT_EQ(spread.xMin, -2);
    EXPECT_EQ(spread.xMax, 5);
    EXPECT_EQ(spread.yMin, 0);
    EXPECT_EQ(spread.yMax, 4);
}

TEST(GraphField, BarsSelectTheVisiblePartWithTheVerticalBarFromTheTop) {
    // Bar positions are thousandths of the range: 200 and 600 of 0 to 10 give x from 2 to 6. The
    // vertical ones count down from yMax, so 100 gives 5 - 1 = 4 and 500 gives 5 - 5 = 0.
    const FieldRange part = VisiblePart({0, 10, -5, 5}, 200, 600, 100, 500);
    EXPECT_DOUBLE_EQ(part.xMin, 2);
    EXPECT_DOUBLE_EQ(part.xMax, 6);
    EXPECT_DOUBLE_EQ(part.yMin, 0);
    EXPECT_DOUBLE_EQ(part.yMax, 4);
}

TEST(GraphField, PixelsKeepTwentyPixelMarginsAndMapBack) {
    const GraphView view{{0, 10, 0, 10}, 440, 240};
    const PixelPoint corner = view.PixelOf({0, 0});
    EXPECT_EQ(corner.column, 20);
    EXPECT_EQ(corner.row, 220);
    const PixelPoint top = view.PixelOf({10, 10});
    EXPECT_EQ(top.column, 420);
    EXPECT_EQ(top.row, 20);
    // Back from pixels: (220 - 20) / 40 = 5 and (220 - 120) / 20 = 5.
    const TablePoint back = view.PointAt(220, 120);
    EXPECT_DOUBLE_EQ(back.x, 5);
    EXPECT_DOUBLE_EQ(back.y, 5);
}

TEST(GraphField, SnapsToATenthOfTheGridStep) {
    // A visible range of 10 has a grid step of 2.
    EXPECT_NEAR(SnapToGrid(1.13, 10), 1.2, 1e-12);
    // A tenth of the step is 0.2, and -0.29 / 0.2 = -1.45 goes to the nearest multiple, -1;
    // rounding down would give -0.4.
    EXPECT_NEAR(SnapToGrid(-0.29, 10), -0.2, 1e-12);
    EXPECT_NEAR(SnapToGrid(0.047, 1), 0.04, 1e-12);
}

TEST(GraphField, FindsTheFirstNearPointWithinFivePixels) {
    const GraphView view{{0, 10, 0, 10}, 440, 240};
    const PointTable table = Table({{0, 0}, {5, 5}, {5, 5}});
    // Both copies of (5, 5) lie at pixel (220, 120), 9 + 9 = 18 square pixels away; the lower
    // index wins.
    EXPECT_EQ(PointNear(table, view, {223, 123}), 1);
    EXPECT_EQ(PointNear(table, view, {20, 216}), 0);
    EXPECT_EQ(PointNear(table, view, {220, 125}), -1);  // 25 square pixels is too far
    EXPECT_EQ(PointNear({}, view, {20, 220}), -1);
}

// The index returned is the place the new point would take, so 1 means between points 0 and 1; -1
// means no segment is close enough. The corners lie at pixels (20, 220), (420, 220) and (420, 20).
TEST(GraphField, InsertsOnlyCloseToASegmentBetweenItsEnds) {
    const GraphView view{{0, 10, 0, 10}, 440, 240};
    const PointTable table = Table({{0, 0}, {10, 0}, {10, 10}});
    struct Case {
        PixelPoint at;
        int index;
    } cases[] = {
        {{100, 221}, 1},   // a pixel off the bottom line
        {{100, 222}, -1},  // two pixels: farther than 1.7
        {{419, 100}, 2},   // beside the right line
        {{10, 220}, -1},   // on the line's extension, beyond its end
    };
    for (const Case& c : cases) EXPECT_EQ(InsertionIndex(table, view, c.at), c.index) << c.at.column << "," << c.at.row;
    // Coinciding points make a segment of zero length, which is never a hit, even for a click
    // right on it.
    EXPECT_EQ(InsertionIndex(Table({{1, 1}, {1, 1}}), view, view.PixelOf({1, 1})), -1);
}

// Either input order gives the same table: the half that starts near the origin is reversed first,
// so that 0.5 meets -0.5 in the middle and x runs steadily from 2 to -2.
TEST(GraphField, MirrorsJoinAtTheEndNearerTheOrigin) {
    ExpectPoints(MirroredAboutOrigin(Table({{0.5, 1}, {2, 3}})), {{2, 3}, {0.5, 1}, {-0.5, -1}, {-2, -3}});
    ExpectPoints(MirroredAboutOrigin(Table({{2, 3}, {0.5, 1}})), {{2, 3}, {0.5, 1}, {-0.5, -1}, {-2, -3}});
    ExpectPoints(MirroredAboutAxis(Table({{0.5, 1}, {2, 3}})), {{2, 3}, {0.5, 1}, {-0.5, 1}, {-2, 3}});
    ExpectPoints(MirroredAboutAxis(Table({{2, 3}, {0.5, 1}})), {{2, 3}, {0.5, 1}, {-0.5, 1}, {-2, 3}});
    EXPECT_TRUE(MirroredAboutOrigin({}).points.empty());
    EXPECT_TRUE(MirroredAboutAxis({}).points.empty());
}

TEST(GraphField, TextFileRoundTripsEveryDouble) {
    // These values strain the text form: fractions with no exact binary value, magnitudes near the
    // largest double, the smallest subnormal and a negative zero.
    const PointTable table = Table({{0.1, 1.0 / 3.0}, {-1e308, 1e308}, {4.9e-324, -0.0}});
    PointTable read;
    ASSERT_TRUE(ReadGraphText(GraphText(table), read));
    ExpectPoints(read, table.points);
    EXPECT_EQ(GraphText(Table({{1, -2.5}})), "1 -2.5\r\n");

    const std::string path = (std::filesystem::temp_directory_path() / "mivo_graph_field_test.txt").string();
    ASSERT_TRUE(SaveGraphFile(table, path));
    ASSERT_TRUE(LoadGraphFile(path, read));
    ExpectPoints(read, table.points);
    std::remove(path.c_str());
    EXPECT_FALSE(LoadGraphFile(path, read));
    EXPECT_FALSE(SaveGraphFile(table, "/nonexistent-folder/graph.txt"));
}

TEST(GraphField, ReadingStopsAtABadLineKeepingWhatCameBefore) {
    // The old point shows that reading replaces the table's contents instead of adding to them.
    PointTable table = Table({{9, 9}});
    EXPECT_TRUE(ReadGraphText(" 1.00000000000000E+0000 -2.50000000000000E+0000\r\n\r\n\r\n", table));
    ExpectPoints(table, {{1, -2.5}});
    // The bad second line ends the reading, so the valid "5 6" after it is not taken.
    EXPECT_FALSE(ReadGraphText("1 2\r\n3 x\r\n5 6\r\n", table));
    ExpectPoints(table, {{1, 2}});
    // A line with one number is bad too; the earlier point is gone although the reading failed.
    EXPECT_FALSE(ReadGraphText("1\r\n", table));
    EXPECT_TRUE(table.points.empty());
}

}  // namespace
}  // namespace mivo

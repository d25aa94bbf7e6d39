// The graph editor's arithmetic: the field of a point table, its pixels, its grid, point editing and the
// table's text file.
#pragma once

#include "blocks/point_table.h"

#include <string>
#include <string_view>
#include <vector>

namespace mivo {

struct FieldRange {
    double xMin = -5.0;
    double xMax = 5.0;
    double yMin = -5.0;
    double yMax = 5.0;
};

// The smallest and largest x and y of the points, each range at least 1e-5 wide (widened by 1e-5 at
// both ends when narrower); without points [-5, 5] by [-5, 5], the x range [0, 5] on a time axis.
FieldRange FitField(const PointTable& table, bool timeAxis);

// The part of `field` that the horizontal bar's ends h1 <= h2 and the vertical bar's ends v1 <= v2 select
// (0..1000, the vertical bar counted from the top).
FieldRange VisiblePart(const FieldRange& field, int h1, int h2, int v1, int v2);

struct PixelPoint {
    int column = 0;
    int row = 0;
};

// The view `range` drawn into an area `width` x `height` with a 20-pixel margin on every side.
struct GraphView {
    FieldRange range;
    int width = 400;
    int height = 300;

    PixelPoint PixelOf(TablePoint p) const;
    TablePoint PointAt(int column, int row) const;
};

// `value` rounded to the nearest multiple of a tenth of the grid step of a visible range `span`.
double SnapToGrid(double value, double span);

// The first point nearest to `at` closer than 5 pixels; -1 when there is none.
int PointNear(const PointTable& table, const GraphView& view, PixelPoint at);

// The index at which a press at `at` inserts a point splitting a line: the first of the segments nearest
// to it, below 1.7 pixels, among those longer than 0.01 pixel whose ends both lie within the segment's
// length of `at`. -1 when no segment is near enough.
int InsertionIndex(const PointTable& table, const GraphView& view, PixelPoint at);

// The table doubled by its image through the origin, the halves joined at the end nearer to the origin.
PointTable MirroredAboutOrigin(const PointTable& table);
// The table doubled by its image in the vertical axis, the halves joined at the end with the smaller x.
PointTable MirroredAboutAxis(const PointTable& table);

// One line per point, "x y" and CR LF, each number in the shortest form that reads back exactly.
std::string GraphText(const PointTable& table);
// Replaces the points by those of `text`, two numbers a line; a line that does not hold two numbers
// stops the reading and gives false, the points before it kept. Blank lines add nothing.
bool ReadGraphText(std::string_view text, PointTable& table);

// The file forms of the two above; false when the file cannot be written or read.
bool SaveGraphFile(const PointTable& table, const std::string& path);
bool LoadGraphFile(const std::string& path, PointTable& table);

}  // namespace mivo

// The graph editor's arithmetic.
#include "widgets/plot/graph_field.h"

#include "model/number_text.h"
#include "platform/file_io.h"
#include "platform/output_file.h"
#include "widgets/plot/nice_step.h"
#include "widgets/plot/plot_frame.h"
#include "widgets/plot/zoom_bar_model.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace mivo {
namespace {

// Maps a point table between its own units and pixels, finds the point or segment under a pixel,
// mirrors tables and stores them as text. A field comes from the table's extremes, the visible
// part is cut from it, and a GraphView over such a range does the mapping. Hit tests work on
// PixelOf results, so their tolerances stay the same on screen at any zoom. The functions keep no
// state between calls.
constexpr int kMargin = 20;
constexpr double kNarrowest = 1e-5;
// Far above any table of points the editor holds, as text.
constexpr std::size_t kLargestGraphFile = std::size_t{1} << 24;

void Widen(double& lo, double& hi) {
    if (hi - lo >= kNarrowest) return;
    lo -= kNarrowest;
    hi += kNarrowest;
}

double SquaredDistance(double dx, double dy) { return dx * dx + dy * dy; }

}  // namespace

FieldRange FitField(const PointTable& table, bool timeAxis) {
    FieldRange field;
    if (table.points.empty()) {
        // Only the empty table looks at the time axis; otherwise the field starts at the smallest
        // x found.
        if (timeAxis) field.xMin = 0.0;
        return field;
    }
    field = {table.points[0].x, table.points[0].x, table.points[0].y, table.points[0].y};
    for (const TablePoint& p : table.points) {
        field.xMin = std::min(field.xMin, p.x);
        field.xMax = std::max(field.xMax, p.x);
        field.yMin = std::min(field.yMin, p.y);
        field.yMax = std::max(field.yMax, p.y);
    }
    Widen(field.xMin, field.xMax);
    Widen(field.yMin, field.yMax);
    return field;
}

FieldRange VisiblePart(const FieldRange& field, int h1, int h2, int v1, int v2) {
    const VisibleRange x = TimeRangeOf(h1, h2, field.xMin, field.xMax);
    const VisibleRange y = ValueRangeOf(v1, v2, field.yMin, field.yMax);
    return {x.from, x.to, y.from, y.to};
}

// Rows grow downwards while y grows upwards, hence the subtraction from height. With width 440 and
// x range 0..10, x = 5 lands on 200 + 20 = column 220.
PixelPoint GraphView::PixelOf(TablePoint p) const {
    const FieldRange& r = range;
    return {ToPixel((p.x - r.xMin) * (width - 2 * kMargin) / (r.xMax - r.xMin)) + kMargin,
            height - ToPixel((p.y - r.yMin) * (height - 2 * kMargin) / (r.yMax - r.yMin)) - kMargin};
}

// The inverse of PixelOf, up to pixel rounding; pixels inside the margin give values beyond the
// range. The width and height must differ from twice the margin.
TablePoint GraphView::PointAt(int column, int row) const {
    const FieldRange& r = range;
    return {r.xMin + (r.xMax - r.xMin) * (column - kMargin) / (width - 2 * kMargin),
            r.yMax - (r.yMax - r.yMin) * (row - kMargin) / (height - 2 * kMargin)};
}

double SnapToGrid(double value, double span) {
    const double unit = NiceStep(span) / 10.0;
    // The negated comparison also catches NaN, so an unusable step leaves the value unsnapped.
    if (!(unit > 0.0) || !std::isfinite(unit)) return value;
    return std::round(value / unit) * unit;
}

int PointNear(const PointTable& table, const GraphView& view, PixelPoint at) {
    int nearest = -1;
    // Squared pixels, compared strictly: an offset of (3, 4) gives 25 and misses. On a tie the
    // earlier point wins.
    double best = 25.0;
    for (std::size_t i = 0; i < table.points.size(); ++i) {
        const PixelPoint p = view.PixelOf(table.points[i]);
        const double d = SquaredDistance(p.column - at.column, p.row - at.row);
        if (d < best) {
            best = d;
            nearest = static_cast<int>(i);
        }
    }
    return nearest;
}

int InsertionIndex(const PointTable& table, const GraphView& view, PixelPoint at) {
    int found = -1;
    double best = 2.890625;  // 1.7 pixels squared
    for (std::size_t i = 0; i + 1 < table.points.size(); ++i) {
        const PixelPoint a = view.PixelOf(table.points[i]);
        const PixelPoint b = view.PixelOf(table.points[i + 1]);
        const double dx = b.column - a.column;
        const double dy = b.row - a.row;
        const double length = std::sqrt(SquaredDistance(dx, dy));
        // Ends that fall on the same pixel give no direction, and the length is a divisor below.
        if (length <= 0.01) continue;
        const double toA = std::sqrt(SquaredDistance(at.column - a.column, at.row - a.row));
        const double toB = std::sqrt(SquaredDistance(at.column - b.column, at.row - b.row));
        // The cross product measures distance to the endless line, so pixels well past either end
        // are dropped here.
        if (toA > length || toB > length) continue;
        const double cross = dx * (at.row - a.row) - dy * (at.column - a.column);
        // Squared perpendicular distance: for a segment (0,0)-(10,0) and pixel (4,1), cross is 10
        // and d is 100 / 100 = 1, a hit.
        const double d = cross * cross / (length * length);
        if (d < best) {
            best = d;
            // The new point goes before the segment's second end, keeping the drawing order.
            found = static_cast<int>(i + 1);
        }
    }
    return found;
}

PointTable MirroredAboutOrigin(const PointTable& table) {
    PointTable mirrored;
    const auto& p = table.points;
    if (p.empty()) return mirrored;
    const auto negated = [](TablePoint q) { return TablePoint{-q.x, -q.y}; };
    // The two halves are joined at the end nearer the origin: (0,0), (1,2) becomes (1,2), (0,0),
    // (0,0), (-1,-2). The joint point is not merged, so the count doubles.
    const bool firstNearer = SquaredDistance(p.front().x, p.front().y) < SquaredDistance(p.back().x, p.back().y);
    auto& out = mirrored.points;
    if (firstNearer) {
        out.assign(p.rbegin(), p.rend());
        std::transform(p.begin(), p.end(), std::back_inserter(out), negated);
    } else {
        out = p;
        std::transform(p.rbegin(), p.rend(), std::back_inserter(out), negated);
    }
    return mirrored;
}

PointTable MirroredAboutAxis(const PointTable& table) {
    PointTable mirrored;
    const auto& p = table.points;
    if (p.empty()) return mirrored;
    const auto reflected = [](TablePoint q) { return TablePoint{-q.x, q.y}; };
    auto& out = mirrored.points;
    // Joins the halves at the end with the smaller x, so (0,0), (1,2) becomes (1,2), (0,0), (0,0),
    // (-1,2).
    if (p.front().x >= p.back().x) {
        out = p;
        std::transform(p.rbegin(), p.rend(), std::back_inserter(out), reflected);
    } else {
        out.assign(p.rbegin(), p.rend());
        std::transform(p.begin(), p.end(), std::back_inserter(out), reflected);
    }
    return mirrored;
}

std::string GraphText(const PointTable& table) {
    std::string text;
    for (const TablePoint& p : table.points) text += FormatShortest(p.x) + ' ' + FormatShortest(p.y) + "\r\n";
    return text;
}

bool ReadGraphText(std::string_view text, PointTable& table) {
    table.points.clear();
    std::istringstream lines{std::string(text)};
    std::string line;
    while (std::getline(lines, line)) {
        // Word extraction skips the carriage return that GraphText writes before each newline.
        std::istringstream words(line);
        std::string xText, yText, extra;
        if (!(words >> xText)) continue;  // a blank line
        // Exactly two words are required; on failure the points of earlier lines stay in the
        // table.
        if (!(words >> yText) || (words >> extra)) return false;
        const auto x = ReadNumber(xText);
        const auto y = ReadNumber(yText);
        if (!x || !y) return false;
        table.points.push_back({*x, *y});
    }
    return true;
}

bool SaveGraphFile(const PointTable& table, const std::string& path) { return WriteOutputFile(path, GraphText(table)); }

bool LoadGraphFile(const std::string& path, PointTable& table) {
    const auto bytes = ReadWholeFile(path, kLargestGraphFile);
    // An unreadable file stops before ReadGraphText, which clears the table first, so the old
    // points survive.
    return bytes && ReadGraphText(std::string(bytes->begin(), bytes->end()), table);
}

}  // namespace mivo

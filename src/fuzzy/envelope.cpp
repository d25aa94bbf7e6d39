// Exact operations on piecewise-linear shapes for the inference.
#include "fuzzy/envelope.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "fuzzy/membership.h"

namespace mivo {

namespace {

constexpr double kParallel = 1e-10;  // parallel and vertical tolerance of segment intersection
constexpr double kMerge = 1e-7;      // abscissas closer than this are one corner of the union
constexpr double kNoArea = 1e-6;     // moment and area below this give the leftmost abscissa

// Ends included, with a margin for rounding: a crossing computed on one segment lies exactly on a
// horizontal or vertical other one only in exact arithmetic, and a crossing missed there would cut a
// corner off the envelope. A crossing found in the margin only adds a corner that lies on it.
bool InRange(double v, double a, double b) {
    const double margin = 1e-9 * std::max({1.0, std::fabs(a), std::fabs(b)});
    return v >= std::min(a, b) - margin && v <= std::max(a, b) + margin;
}

// Adds the abscissa where segment p0-p1 of the new shape crosses segment q0-q1 of the accumulator.
void AddCrossing(const ShapePoint& p0, const ShapePoint& p1, const ShapePoint& q0, const ShapePoint& q1,
                 std::vector<double>& xs) {
    const double dpx = p1.x - p0.x, dpy = p1.y - p0.y;
    const double dqx = q1.x - q0.x, dqy = q1.y - q0.y;
    const double cross = dpx * dqy - dpy * dqx;
    if (std::fabs(cross) < kParallel) return;
    const bool newVertical = std::fabs(dpx) < kParallel;
    if (newVertical && std::fabs(dqx) < kParallel) return;
    const double t = ((q0.x - p0.x) * dqy - (q0.y - p0.y) * dqx) / cross;
    const double x = p0.x + t * dpx;
    if (!InRange(x, p0.x, p1.x) || !InRange(x, q0.x, q1.x)) return;
    const double y = newVertical ? q0.y + (x - q0.x) * dqy / dqx : p0.y + (x - p0.x) * dpy / dpx;
    if (!InRange(y, p0.y, p1.y) || !InRange(y, q0.y, q1.y)) return;
    xs.push_back(x);
}

// Sorts, merges abscissas closer than kMerge to the last kept one, and samples max(a, b) there.
Shape Envelope(std::vector<double> xs, const Shape& a, const Shape& b) {
    std::sort(xs.begin(), xs.end());
    Shape out;
    out.reserve(xs.size());
    for (const double x : xs) {
        if (!out.empty() && x - out.back().x < kMerge) continue;
        out.push_back({x, std::max(EvaluateFunction(a, x), EvaluateFunction(b, x))});
    }
    return out;
}

bool OrderedLeftToRight(const Shape& s) {
    return std::is_sorted(s.begin(), s.end(), [](const ShapePoint& a, const ShapePoint& b) { return a.x < b.x; });
}

}  // namespace

Shape ScaleShape(const Shape& f, double h) {
    Shape out = f;
    for (ShapePoint& p : out) p.y *= h;
    return out;
}

Shape ClipShape(const Shape& f, double h) {
    std::vector<double> xs;
    xs.reserve(2 * f.size());
    for (const ShapePoint& p : f) xs.push_back(p.x);
    for (std::size_t i = 1; i < f.size(); ++i) {
        const ShapePoint& a = f[i - 1];
        const ShapePoint& b = f[i];
        if ((a.y > h) != (b.y > h)) xs.push_back(a.x + (h - a.y) * (b.x - a.x) / (b.y - a.y));
    }
    std::sort(xs.begin(), xs.end());
    Shape out;
    out.reserve(xs.size());
    for (const double x : xs) out.push_back({x, std::min(EvaluateFunction(f, x), h)});
    return out;
}

void UniteShape(Shape& accumulated, const Shape& shape) {
    if (accumulated.size() < 2) {
        accumulated = shape;
        // A function loaded from a file may list its points in any order; sampling it on its own
        // sorted abscissas gives the function it stands for, ordered, as every union result is.
        if (!OrderedLeftToRight(accumulated)) {
            std::vector<double> xs;
            for (const ShapePoint& p : shape) xs.push_back(p.x);
            accumulated = Envelope(std::move(xs), shape, shape);
        }
        return;
    }
    std::vector<double> xs;
    xs.reserve(2 * (shape.size() + accumulated.size()));
    for (const ShapePoint& p : shape) xs.push_back(p.x);
    for (const ShapePoint& p : accumulated) xs.push_back(p.x);
    for (std::size_t i = 1; i < shape.size(); ++i) {
        for (std::size_t j = 1; j < accumulated.size(); ++j) {
            AddCrossing(shape[i - 1], shape[i], accumulated[j - 1], accumulated[j], xs);
        }
    }
    accumulated = Envelope(std::move(xs), accumulated, shape);
}

double Centroid(const Shape& s) {
    if (s.empty()) return 0.0;
    double area = 0.0;
    double moment = 0.0;
    for (std::size_t i = 1; i < s.size(); ++i) {
        const double x0 = s[i - 1].x, x1 = s[i].x;
        const double y0 = s[i - 1].y;
        const double d = s[i].y - y0;
        area += (x1 - x0) * (y0 + s[i].y) / 2;
        moment += y0 * (x1 * x1 - x0 * x0) / 2 - d * (x0 * x1 + x0 * x0) / 2 + d * (x1 * x1 + x0 * x1 + x0 * x0) / 3;
    }
    double leftmost = std::numeric_limits<double>::infinity();
    for (const ShapePoint& p : s) leftmost = std::min(leftmost, p.x);
    if (!std::isfinite(leftmost)) leftmost = 0.0;
    if (std::fabs(moment) < kNoArea && std::fabs(area) < kNoArea) return leftmost;
    // Shapes built from unchecked points may enclose no positive area; their centre is undefined.
    if (!(area > 0.0)) return leftmost;
    const double c = moment / area;
    return std::isfinite(c) ? c : leftmost;
}

}  // namespace mivo

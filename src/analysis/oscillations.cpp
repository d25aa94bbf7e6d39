// Segment intersections of the two curves, the stability of each, and the table of the pulse modulator.
#include "analysis/oscillations.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace mivo {
namespace {

constexpr double kTolerance = 1e-6;

struct Point {
    double x, y;
};

Point At(const CurvePoint& p) { return {p.re, p.im}; }

double Cross(Point a, Point b) { return a.x * b.y - a.y * b.x; }

// Where segments [p1, p2] and [q1, q2] meet: the parameters along each, allowed 1e-6 past each end.
struct Meeting {
    double t;  // along [p1, p2]
    double u;  // along [q1, q2]
};

std::optional<Meeting> SegmentsMeet(Point p1, Point p2, Point q1, Point q2) {
    const Point r{p2.x - p1.x, p2.y - p1.y};
    const Point s{q2.x - q1.x, q2.y - q1.y};
    const double denominator = Cross(r, s);
    const double scale = std::max(std::hypot(r.x, r.y) * std::hypot(s.x, s.y), 1e-300);
    if (std::fabs(denominator) <= 1e-12 * scale) return std::nullopt;  // parallel
    const Point qp{q1.x - p1.x, q1.y - p1.y};
    const double t = Cross(qp, s) / denominator;
    const double u = Cross(qp, r) / denominator;
    if (t < -kTolerance || t > 1.0 + kTolerance || u < -kTolerance || u > 1.0 + kTolerance) return std::nullopt;
    return Meeting{std::clamp(t, 0.0, 1.0), std::clamp(u, 0.0, 1.0)};
}

// The hodograph passes the horizontal line through `point` somewhere left of it.
bool CrossesLeftOf(std::span<const CurvePoint> hodograph, Point point) {
    for (std::size_t i = 1; i < hodograph.size(); ++i) {
        const CurvePoint& a = hodograph[i - 1];
        const CurvePoint& b = hodograph[i];
        if ((a.im - point.y) * (b.im - point.y) > 0.0 || a.im == b.im) continue;
        const double x = a.re + (b.re - a.re) * (point.y - a.im) / (b.im - a.im);
        if (x < point.x) return true;
    }
    return false;
}

}  // namespace

void OscillationList::Add(const Oscillation& entry) {
    const bool known = std::any_of(entries_.begin(), entries_.end(), [&](const Oscillation& e) {
        // A curve that folds back (a three-position relay's) meets the hodograph twice at one frequency.
        return entry.rank == 0 ? e.rank == 0 && std::fabs(e.omega - entry.omega) < 1e-6 &&
                                     std::fabs(e.amplitude - entry.amplitude) < 1e-6 * std::max(1.0, e.amplitude)
                               : e.rank == entry.rank;
    });
    if (!known) entries_.push_back(entry);
}

OscillationList FindOscillations(std::span<const CurvePoint> hodograph, std::span<const CurvePoint> curve) {
    OscillationList list;
    for (std::size_t c = 1; c < curve.size(); ++c) {
        const Point c1 = At(curve[c - 1]);
        const Point c2 = At(curve[c]);
        const double left = std::min(c1.x, c2.x), right = std::max(c1.x, c2.x);
        const double low = std::min(c1.y, c2.y), high = std::max(c1.y, c2.y);
        for (std::size_t h = 1; h < hodograph.size(); ++h) {
            const Point h1 = At(hodograph[h - 1]);
            const Point h2 = At(hodograph[h]);
            // Bounding boxes first: most of the hodograph is far from any one curve segment.
            if (std::max(h1.x, h2.x) < left - kTolerance || std::min(h1.x, h2.x) > right + kTolerance ||
                std::max(h1.y, h2.y) < low - kTolerance || std::min(h1.y, h2.y) > high + kTolerance)
                continue;
            const auto meeting = SegmentsMeet(c1, c2, h1, h2);
            if (!meeting) continue;
            // w and A at the crossing itself: A linear along the curve, w geometric along the hodograph.
            const double amplitude = curve[c - 1].value + meeting->t * (curve[c].value - curve[c - 1].value);
            const double omega =
                hodograph[h - 1].value * std::pow(hodograph[h].value / hodograph[h - 1].value, meeting->u);
            list.Add({omega, amplitude, !CrossesLeftOf(hodograph, c2), 0});
        }
    }
    return list;
}

int PulseTableRank(int row) {
    struct Group {
        int last;
        int rank;
    };
    static constexpr Group kGroups[] = {{161, 1}, {253, 2}, {277, 3}, {308, 4}, {330, 5},  {332, 0},
                                        {363, 6}, {387, 7}, {418, 8}, {442, 9}, {472, 10}, {473, 100}};
    if (row < 0) return 0;
    for (const Group& g : kGroups)
        if (row <= g.last) return g.rank;
    return 0;
}

OscillationList FindPulseOscillations(std::span<const CurvePoint> hodograph, std::span<const PulseTablePoint> table,
                                      double quantumWidth) {
    OscillationList list;
    for (std::size_t row = 0; row < table.size(); ++row) {
        const PulseTablePoint& t = table[row];
        const int rank = PulseTableRank(static_cast<int>(row));
        if (rank == 0) continue;
        for (const CurvePoint& p : hodograph) {
            const double dx = p.re - t.x, dy = p.im - t.y;
            if (dx * dx + dy * dy <= 0.001) {
                list.Add({p.value, quantumWidth * t.z, false, rank});
                break;
            }
        }
    }
    return list;
}

}  // namespace mivo

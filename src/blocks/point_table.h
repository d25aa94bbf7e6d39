// A table of (x, y) points: the characteristic of a user nonlinearity and the curve of a functional generator.
#pragma once

#include "model/byte_cursor.h"

#include <vector>

namespace mivo {

struct TablePoint {
    double x = 0.0;
    double y = 0.0;
};

// Points are kept and interpolated in stored order; the editor that draws them decides that order.
struct PointTable {
    std::vector<TablePoint> points;

    // A 32-bit signed count n, then n pairs of doubles (x, then y): 4 + 16 n bytes.
    void Save(ByteWriter& out) const;
    // Replaces the points with those of `in`. A negative count, or one that the rest of the payload
    // cannot hold, fails `in` and leaves the table empty; nothing is allocated before the count is checked.
    void Load(ByteReader& in);

    // The piecewise-linear value at `u`: the last pair of neighbouring points whose x span holds `u`
    // decides (a vertical pair gives its second y); outside every span, and with fewer than two points, 0.
    double Interpolate(double u) const;
};

}  // namespace mivo

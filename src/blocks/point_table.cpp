// The point table's payload and its interpolation.
#include "blocks/point_table.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace mivo {

namespace {
constexpr std::size_t kPointBytes = 16;
// Neighbours closer than this in x are a vertical jump: the later point's y holds there.
constexpr double kVerticalSpan = 1e-8;
}  // namespace

void PointTable::Save(ByteWriter& out) const {
    // A table larger than the count field can say is never made by Load; the editor keeps far fewer.
    const std::size_t count = points.size() <= static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())
                                  ? points.size()
                                  : static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max());
    out.I32(static_cast<std::int32_t>(count));
    for (std::size_t i = 0; i < count; ++i) {
        out.F64(points[i].x);
        out.F64(points[i].y);
    }
}

void PointTable::Load(ByteReader& in) {
    points.clear();
    const std::int32_t count = in.I32();
    if (!in.ok()) return;
    if (count < 0 || static_cast<std::size_t>(count) > in.remaining() / kPointBytes) {
        in.Fail();
        return;
    }
    points.resize(static_cast<std::size_t>(count));
    for (TablePoint& point : points) {
        point.x = in.F64();
        point.y = in.F64();
    }
}

double PointTable::Interpolate(double u) const {
    double result = 0.0;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const TablePoint& a = points[i];
        const TablePoint& b = points[i + 1];
        const bool inside = (a.x <= u && u <= b.x) || (b.x <= u && u <= a.x);
        if (!inside) continue;
        result = std::fabs(a.x - b.x) < kVerticalSpan ? b.y : a.y + (u - a.x) * (b.y - a.y) / (b.x - a.x);
    }
    return result;
}

}  // namespace mivo

// View point defaults and the field-by-field reading and writing of their 32-byte records.
#include "model/view_point.h"

#include "model/schema.h"

namespace mivo {

std::array<ViewPoint, kViewPointCount> DefaultViewPoints() {
    constexpr Colour kGreen = Rgb(0, 128, 0);
    constexpr std::array<Colour, kViewPointCount> colours = {
        kBlack, Rgb(255, 0, 0), kGreen, Rgb(0, 0, 255), kGreen, kGrey, Rgb(255, 0, 255),
        kBlack, kBlack,         kBlack, kBlack,         kBlack,
    };
    std::array<ViewPoint, kViewPointCount> points{};
    for (std::size_t i = 0; i < points.size(); ++i) points[i].colour = colours[i];
    return points;
}

bool IsPlaced(const ViewPoint& point) { return point.marked == 1 && point.col < kFieldSize && point.row < kFieldSize; }

void WriteViewPoint(ByteWriter& out, const ViewPoint& point) {
    out.U16(point.col);
    out.U16(point.row);
    out.U32(0);
    out.U8(point.marked);
    out.U8(point.shown);
    out.Zeros(2);
    out.U32(point.colour);
    out.F64(point.scaleMin);
    out.F64(point.scaleMax);
}

ViewPoint ReadViewPoint(ByteReader& in) {
    ViewPoint point;
    point.col = in.U16();
    point.row = in.U16();
    in.Skip(4);
    point.marked = in.U8();
    point.shown = in.U8();
    in.Skip(2);
    point.colour = in.U32();
    point.scaleMin = in.F64();
    point.scaleMax = in.F64();
    return point;
}

}  // namespace mivo

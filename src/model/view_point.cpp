// View point defaults and the field-by-field reading and writing of their 32-byte records.
#include "model/view_point.h"

#include "model/schema.h"

#include <algorithm>

namespace mivo {

// Supplies the default view points, moves them to and from fixed-size records and turns typed
// letters into indexes. Writer and reader handle the fields in the same order, so a change to one
// needs the same change in the other. Reading checks no ranges, which is why IsPlaced tests the
// cell.
std::array<ViewPoint, kViewPointCount> DefaultViewPoints() {
    constexpr Colour kGreen = Rgb(0, 128, 0);
    // C is teal, not the green of the plots' axes, along which a curve at zero would vanish.
    constexpr std::array<Colour, kViewPointCount> colours = {
        kBlack,           Rgb(255, 0, 0), Rgb(0, 128, 128), Rgb(0, 0, 255), kGreen, kGrey,
        Rgb(255, 0, 255), kBlack,         kBlack,           kBlack,         kBlack, kBlack,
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

std::optional<int> ParsePointLetter(std::string_view text) {
    if (text.size() != 1) return std::nullopt;
    // Clearing bit 0x20 turns 'c' (0x63) into 'C' (0x43), which gives index 2.
    const char c = static_cast<char>(text[0] & ~0x20);  // either case
    if (c < 'A' || c >= 'A' + kViewPointCount) return std::nullopt;
    return c - 'A';
}

std::optional<std::vector<int>> ParsePointLetters(std::string_view text) {
    std::vector<int> points;
    std::size_t start = 0;
    // The `<=` lets an empty piece at the end be parsed and refused, so "" and "A," both fail.
    // "A,c" gives pieces at 0 and 2, then start is 4 and the loop ends with {0, 2}.
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const auto index = ParsePointLetter(text.substr(start, comma - start));
        if (!index) return std::nullopt;
        points.push_back(*index);
        start = comma + 1;
    }
    return points;
}

}  // namespace mivo

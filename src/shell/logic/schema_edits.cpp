// Single-cell changes of a schema.
#include "shell/logic/schema_edits.h"

#include "model/part_registry.h"
#include "model/schema.h"

namespace mivo {

// Changes one cell or one view point of a schema in place, each change setting `modified`. View
// points are searched in index order, so the lowest index is found when two share a cell.
int PointOnCell(const Schema& schema, int col, int row) {
    for (int i = 0; i < kViewPointCount; ++i) {
        const ViewPoint& point = schema.viewPoints[static_cast<std::size_t>(i)];
        if (IsPlaced(point) && point.col == col && point.row == row) return i;
    }
    return -1;
}

PlaceResult PlaceOrDeletePart(Schema& schema, int col, int row, TypeCode type) {
    if (!InField(col, row)) return PlaceResult::Refused;
    if (schema.At(col, row)) {
        schema.Put(col, row, nullptr);
        // Without this the point would stay marked on a cell that no longer holds a part.
        if (const int point = PointOnCell(schema, col, row); point >= 0) UnmarkPoint(schema, point);
        schema.modified = 1;
        return PlaceResult::Deleted;
    }
    auto part = CreatePart(type);
    // Returning before Put leaves the cell empty and `modified` untouched.
    if (!part) return PlaceResult::Refused;
    schema.Put(col, row, std::move(part));
    schema.modified = 1;
    return PlaceResult::Placed;
}

void MarkPoint(Schema& schema, int index, int col, int row) {
    // Nothing is checked here: the index must be below kViewPointCount and the cell's numbers must
    // fit 16 bits.
    ViewPoint& point = schema.viewPoints[static_cast<std::size_t>(index)];
    point.col = static_cast<std::uint16_t>(col);
    point.row = static_cast<std::uint16_t>(row);
    point.marked = 1;
    schema.modified = 1;
}

void UnmarkPoint(Schema& schema, int index) {
    schema.viewPoints[static_cast<std::size_t>(index)].marked = 0;
    schema.modified = 1;
}

}  // namespace mivo

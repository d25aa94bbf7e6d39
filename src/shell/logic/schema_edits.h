// The editor's single-cell changes of a schema: placing and deleting parts, marking view points.
#pragma once

#include "model/part.h"

namespace mivo {

class Schema;

// The view point marked on the cell, or -1.
int PointOnCell(const Schema& schema, int col, int row);

enum class PlaceResult { Placed, Deleted, Refused };

// On an empty cell puts a new part of `type`; on an occupied one deletes the part and unmarks any view
// point on the cell. Refused when `type` cannot be made or the cell is outside the field.
PlaceResult PlaceOrDeletePart(Schema& schema, int col, int row, TypeCode type);

// Marks point `index` on the cell.
void MarkPoint(Schema& schema, int index, int col, int row);
void UnmarkPoint(Schema& schema, int index);

}  // namespace mivo

// Builds schemas for tests from a text drawing, one whitespace-separated token per cell:
//   .        empty cell
//   <digits> a block of that type code, e.g. 6 (a proportional link)
//   M0..M3   macro terminal 0x4000..0x4003
//   #        comment
//   @NAME    a macro block whose body is named NAME (no blanks)
//   letters  a connection cell: t l b r are segments toward top, left, bottom, right; a capital letter is
//            a segment whose side has an arrow (the signal leaves there); * adds the junction dot.
//            "lR" is a line running left to right; "tB" top to bottom; "tlRB" a crossing.
// The first row of the drawing is row `originRow`, its first token column `originCol`.
#pragma once

#include "model/schema.h"

#include <memory>
#include <string_view>

namespace mivo::testing {

std::unique_ptr<Schema> DrawSchema(std::string_view drawing, int originCol = 0, int originRow = 0);

// Fills cells of `schema` from a drawing; tokens "." leave cells as they are.
void Draw(Schema& schema, std::string_view drawing, int originCol = 0, int originRow = 0);

// Marks view point `index` at a cell.
void MarkPoint(Schema& schema, int index, int col, int row);

ConnectionCell& LineAt(Schema& schema, int col, int row);

}  // namespace mivo::testing

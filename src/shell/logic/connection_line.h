// Drawing a connection line between two cells of a schema, straight up, down, left or right.
#pragma once

#include <optional>

namespace mivo {

class Schema;

struct CellPosition {
    int col = 0;
    int row = 0;
    bool operator==(const CellPosition&) const = default;
};

// The end a line from `start` toward `target` actually reaches: the larger of the column and row
// displacements is kept and the other dropped; equal displacements give a vertical line.
CellPosition StraightenedEnd(CellPosition start, CellPosition target);

struct LinePlan {
    CellPosition start;
    int direction = 0;  // the side the line leaves each cell through: 0 up, 1 left, 2 down, 3 right
    int length = 0;     // cells after the start; the line covers length + 1 cells
};

// The straightened line; nothing when it would end where it starts.
std::optional<LinePlan> PlanLine(CellPosition start, CellPosition target);

// The cell `i` steps along the line.
CellPosition LineCell(const LinePlan& plan, int i);

// False when the line would run against an existing one: it would leave a cell through the input end
// of its line, give a cell a second input end, or enter a cell through one of its outputs.
bool CanDrawLine(const Schema& schema, const LinePlan& plan);

// Lays the line: empty cells get connection cells, other parts are stepped over; every cell but the
// last gets a segment and an arrow toward the next, every cell but the first a segment toward the one
// before. A cell that comes to have three segments, or four at either end of the line, gets a junction dot.
void DrawLine(Schema& schema, const LinePlan& plan);

}  // namespace mivo

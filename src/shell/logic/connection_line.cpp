// Planning, checking and laying connection lines.
#include "shell/logic/connection_line.h"

#include "model/part_registry.h"
#include "model/schema.h"

#include <bit>
#include <cstdlib>

namespace mivo {

// Turns two cells into a straight connection line in three steps. PlanLine straightens the target
// and yields a direction and length, CanDrawLine checks the plan against existing lines, and
// DrawLine writes it into the schema. DrawLine makes no such check itself, so callers must ask
// CanDrawLine first.
CellPosition StraightenedEnd(CellPosition start, CellPosition target) {
    const int dc = target.col - start.col;
    const int dr = target.row - start.row;
    if (std::abs(dc) > std::abs(dr)) return {target.col, start.row};
    return {start.col, target.row};
}

// After straightening, at most one coordinate differs, so the order of the tests does not matter.
// From column 2, row 3 toward column 7, row 5 the end is column 7, row 3: direction right, length
// 5.
std::optional<LinePlan> PlanLine(CellPosition start, CellPosition target) {
    const CellPosition end = StraightenedEnd(start, target);
    if (end.row < start.row) return LinePlan{start, kTop, start.row - end.row};
    if (end.col > start.col) return LinePlan{start, kRight, end.col - start.col};
    if (end.row > start.row) return LinePlan{start, kBottom, end.row - start.row};
    if (end.col < start.col) return LinePlan{start, kLeft, start.col - end.col};
    return std::nullopt;
}

CellPosition LineCell(const LinePlan& plan, int i) {
    switch (plan.direction) {
    case kTop: return {plan.start.col, plan.start.row - i};
    case kLeft: return {plan.start.col - i, plan.start.row};
    case kBottom: return {plan.start.col, plan.start.row + i};
    default: return {plan.start.col + i, plan.start.row};
    }
}

namespace {

// Null both for an empty cell and for another kind of part.
ConnectionCell* LineAt(const Schema& schema, CellPosition cell) {
    Part* part = schema.At(cell.col, cell.row);
    return part && part->typeCode == kConnectionCellCode ? static_cast<ConnectionCell*>(part) : nullptr;
}

}  // namespace

// A segment with an arrow is an output of its cell, one without is an input. Empty cells and other
// parts never block the line.
bool CanDrawLine(const Schema& schema, const LinePlan& plan) {
    const int d = plan.direction;
    const int e = OppositeSide(d);
    for (int i = 0; i <= plan.length; ++i) {
        const ConnectionCell* line = LineAt(schema, LineCell(plan, i));
        if (!line) continue;
        if (i < plan.length && line->HasSegment(d) && !line->HasArrow(d)) return false;
        // The last cell may already have an input on the side the line enters, but not on another
        // side, which would make two inputs.
        if (i == plan.length)
            for (int side = 0; side < kSideCount; ++side)
                if (side != e && line->HasSegment(side) && !line->HasArrow(side)) return false;
        if (i > 0 && line->HasSegment(e) && line->HasArrow(e)) return false;
    }
    return true;
}

void DrawLine(Schema& schema, const LinePlan& plan) {
    const int d = plan.direction;
    const int e = OppositeSide(d);
    for (int i = 0; i <= plan.length; ++i) {
        const CellPosition cell = LineCell(plan, i);
        if (!schema.At(cell.col, cell.row)) schema.Put(cell.col, cell.row, CreatePart(kConnectionCellCode));
        ConnectionCell* line = LineAt(schema, cell);
        // Another kind of part occupies the cell and stays as it is.
        if (!line) continue;
        if (i < plan.length) {
            // Each side has its own bit: a line to the right sets bit 3 (value 8) here, and bit 1
            // (value 2) for the left side of the next cell.
            line->segments |= static_cast<std::uint8_t>(1 << d);
            line->arrows |= static_cast<std::uint8_t>(1 << d);
        }
        if (i > 0) line->segments |= static_cast<std::uint8_t>(1 << e);
        const int segments = std::popcount(static_cast<unsigned>(line->segments & 0x0F));
        // Four segments inside the line are two lines crossing without contact, so they get no
        // dot; at an end the line really joins the other.
        if (segments == 3 || (segments == 4 && (i == 0 || i == plan.length)))
            line->arrows |= ConnectionCell::kJunctionDot;
    }
}

}  // namespace mivo

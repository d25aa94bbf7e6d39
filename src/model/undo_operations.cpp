// What each kind of editing operation captures, and how undo and redo exchange it with the schema.
#include "model/undo_operations.h"

#include "model/part_registry.h"
#include "model/schema.h"

#include <algorithm>
#include <utility>

namespace mivo {
namespace {

// Saves the state an edit is about to change and puts it back on undo. A record is built before
// its edit, so the constructors that take the schema capture the earlier state. Properties, lines,
// marking and blocks then swap: they capture the present state, write back the stored one and keep
// the capture, which makes undo and redo the same step. Placing, deleting and unmarking keep
// one-sided state, so their two directions differ. Undo and redo of one record must alternate, as
// UndoHistory makes them, or the stored state would belong to the wrong direction.
CellContent CaptureCell(const Schema& schema, int col, int row) {
    CellContent content;
    const Part* part = schema.At(col, row);
    if (!part) return content;
    content.code = part->typeCode;
    ByteWriter out(true);
    part->Save(out);
    content.payload = out.TakeBytes();
    return content;
}

// The view point marked on a cell, or -1.
int PointOn(const Schema& schema, int col, int row) {
    for (int i = 0; i < kViewPointCount; ++i) {
        const ViewPoint& point = schema.viewPoints[static_cast<std::size_t>(i)];
        if (point.marked == 1 && point.col == col && point.row == row) return i;
    }
    return -1;
}

void UnmarkPointsOn(Schema& schema, int col, int row) {
    for (ViewPoint& point : schema.viewPoints)
        if (point.marked == 1 && point.col == col && point.row == row) point.marked = 0;
}

void MarkPoint(Schema& schema, int index, int col, int row) {
    // PointOn's -1 for "no point" may be passed straight in and marks nothing.
    if (index < 0 || index >= kViewPointCount) return;
    ViewPoint& point = schema.viewPoints[static_cast<std::size_t>(index)];
    point.col = static_cast<std::uint16_t>(col);
    point.row = static_cast<std::uint16_t>(row);
    point.marked = 1;
}

// An emptied cell carries no view point.
void EmptyCell(Schema& schema, int col, int row) {
    schema.Put(col, row, nullptr);
    UnmarkPointsOn(schema, col, row);
}

// The captured part as a fresh one made by the registry and loaded from its payload, so that nothing of
// the part the cell held before survives in it.
void RestoreCell(Schema& schema, int col, int row, const CellContent& content) {
    // No code means the cell was empty when captured, which is a state to bring back like any
    // other.
    if (!content.code) {
        EmptyCell(schema, col, row);
        return;
    }
    std::unique_ptr<Part> part = CreatePart(*content.code);
    if (part) {
        ByteReader in(content.payload);
        part->Load(in);
        // A part that stopped loading halfway is dropped, and the cell ends up empty, just as for
        // a code the registry makes no part for.
        if (!in.ok()) part.reset();
    }
    if (part) schema.Put(col, row, std::move(part));
    else EmptyCell(schema, col, row);
}

// Takes only cell and mark, so swapping placements leaves a point's colour, scale and shown flag
// as the user last set them.
PointPlacements PlacementsOf(const Schema& schema) {
    PointPlacements placements;
    for (std::size_t i = 0; i < placements.size(); ++i) {
        const ViewPoint& point = schema.viewPoints[i];
        placements[i] = {point.col, point.row, point.marked};
    }
    return placements;
}

void Place(Schema& schema, const PointPlacements& placements) {
    for (std::size_t i = 0; i < placements.size(); ++i) {
        ViewPoint& point = schema.viewPoints[i];
        point.col = placements[i].col;
        point.row = placements[i].row;
        point.marked = placements[i].marked;
    }
}

}  // namespace

// --- place part ---

std::string PlacePartOperation::OpName() const { return "Поставить деталь"; }

void PlacePartOperation::OpUndo(Schema& schema) {
    // The record is made while the cell is still empty, so the type can only be learned here, from
    // the part about to be removed. If the cell is empty, the type remembered earlier stays.
    if (const Part* part = schema.At(col, row)) placed_ = part->typeCode;
    EmptyCell(schema, col, row);
}

void PlacePartOperation::OpRedo(Schema& schema) {
    if (placed_) schema.Put(col, row, CreatePart(*placed_));
    else EmptyCell(schema, col, row);
}

// --- delete part ---

DeletePartOperation::DeletePartOperation(const Schema& schema, int col, int row)
    : EditOperation(col, row), content_(CaptureCell(schema, col, row)), point_(PointOn(schema, col, row)) {}

std::string DeletePartOperation::OpName() const { return "Удалить деталь"; }

void DeletePartOperation::OpUndo(Schema& schema) {
    RestoreCell(schema, col, row, content_);
    // EmptyCell took the mark away together with the part, so it is set again, but only if there
    // was a part to carry it.
    if (point_ >= 0 && content_.code) MarkPoint(schema, point_, col, row);
}

void DeletePartOperation::OpRedo(Schema& schema) {
    // Captured afresh, so the next undo brings back what this redo removes. An empty cell must not
    // overwrite the stored part, or that undo would have nothing to restore.
    if (schema.At(col, row)) {
        content_ = CaptureCell(schema, col, row);
        point_ = PointOn(schema, col, row);
    }
    EmptyCell(schema, col, row);
}

// --- part properties ---

PartPropertiesOperation::PartPropertiesOperation(const Schema& schema, int col, int row)
    : EditOperation(col, row), content_(CaptureCell(schema, col, row)) {}

std::string PartPropertiesOperation::OpName() const { return "Свойства детали"; }

void PartPropertiesOperation::OpUndo(Schema& schema) {
    // The present part has to be captured before RestoreCell replaces it; afterwards its
    // properties would be gone and redo could not bring them back.
    CellContent current = CaptureCell(schema, col, row);
    RestoreCell(schema, col, row, content_);
    content_ = std::move(current);
}

void PartPropertiesOperation::OpRedo(Schema& schema) { OpUndo(schema); }

// --- connection line ---

ConnectionLineOperation::ConnectionLineOperation(const Schema& schema, int col, int row, int direction, int length)
    : EditOperation(col, row), direction_(direction & 3) {
    // A line never runs longer than the field; the cells beyond it are nothing to capture.
    cells_.resize(static_cast<std::size_t>(std::clamp(length, 0, kFieldSize)));
    // Capture takes the number of cells from cells_, so the resize has to come first; without it
    // the record would be empty and undo would do nothing.
    cells_ = Capture(schema);
}

std::string ConnectionLineOperation::OpName() const { return "Соединительная линия"; }

namespace {

// Indexed by direction_, which the constructor's mask keeps within 0 to 3. Direction 1 from (5, 7)
// with length 3 visits (5, 7), (4, 7) and (3, 7).
constexpr int kStepCol[4] = {0, -1, 0, 1};
constexpr int kStepRow[4] = {-1, 0, 1, 0};

}  // namespace

std::vector<ConnectionLineOperation::LineCell> ConnectionLineOperation::Capture(const Schema& schema) const {
    std::vector<LineCell> cells(cells_.size());
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const int n = static_cast<int>(i);
        const Part* part = schema.At(col + n * kStepCol[direction_], row + n * kStepRow[direction_]);
        // The entry keeps its default kind, kEmpty, so undo knows to clear whatever the edit put
        // there.
        if (!part) continue;
        if (const auto* line = dynamic_cast<const ConnectionCell*>(part))
            cells[i] = {kLine, line->segments, line->arrows};
        else cells[i].kind = kOtherPart;
    }
    return cells;
}

void ConnectionLineOperation::Exchange(Schema& schema) {
    // The whole line is captured before the first cell changes, because the loop below overwrites
    // the state the opposite direction will need.
    std::vector<LineCell> current = Capture(schema);
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        const int n = static_cast<int>(i);
        const int c = col + n * kStepCol[direction_];
        const int r = row + n * kStepRow[direction_];
        // The line runs straight, so once it leaves the field no later cell can lie inside it
        // again.
        if (!InField(c, r)) break;
        const LineCell& previous = cells_[i];
        Part* part = schema.At(c, r);
        if (previous.kind == kEmpty && part) {
            EmptyCell(schema, c, r);
        } else if (previous.kind == kLine) {
            // A line cell is updated in place and an empty one gets a new connection cell. If
            // another kind of part stands there now, neither branch applies and it stays.
            if (auto* line = dynamic_cast<ConnectionCell*>(part)) {
                line->segments = previous.segments;
                line->arrows = previous.arrows;
            } else if (!part) {
                std::unique_ptr<Part> made = CreatePart(kConnectionCellCode);
                // The static cast relies on the registry making a ConnectionCell for
                // kConnectionCellCode; the pointer is not checked.
                auto& line = static_cast<ConnectionCell&>(*made);
                line.segments = previous.segments;
                line.arrows = previous.arrows;
                schema.Put(c, r, std::move(made));
            }
        }
    }
    // Replaced only after the loop, which reads the old entries by reference.
    cells_ = std::move(current);
}

void ConnectionLineOperation::OpUndo(Schema& schema) { Exchange(schema); }
void ConnectionLineOperation::OpRedo(Schema& schema) { Exchange(schema); }

// --- mark and unmark point ---

MarkPointOperation::MarkPointOperation(const Schema& schema, int col, int row)
    : EditOperation(col, row), placements_(PlacementsOf(schema)) {}

std::string MarkPointOperation::OpName() const { return "Пометить точку"; }

void MarkPointOperation::OpUndo(Schema& schema) {
    // All placements are swapped together, so a point that marking moved from another cell returns
    // there, and redo moves it again.
    const PointPlacements current = PlacementsOf(schema);
    Place(schema, placements_);
    placements_ = current;
}

void MarkPointOperation::OpRedo(Schema& schema) { OpUndo(schema); }

UnmarkPointOperation::UnmarkPointOperation(const Schema& schema, int col, int row)
    : EditOperation(col, row), point_(PointOn(schema, col, row)) {}

std::string UnmarkPointOperation::OpName() const { return "Снять пометку"; }

// The record keeps only the index, since the cell is the operation's own col and row. With -1
// nothing is marked.
void UnmarkPointOperation::OpUndo(Schema& schema) { MarkPoint(schema, point_, col, row); }

void UnmarkPointOperation::OpRedo(Schema& schema) {
    if (point_ >= 0) schema.viewPoints[static_cast<std::size_t>(point_)].marked = 0;
}

// --- block operation ---

BlockOperation::BlockOperation(const Schema& schema, const CellRegion& region)
    : EditOperation(region.Normalised().col1, region.Normalised().row1), region_(region.Normalised()) {
    // Take reads region_, which the initialiser list has already set.
    capture_ = Take(schema);
}

std::string BlockOperation::OpName() const { return "Блоковая операция"; }

BlockOperation::Capture BlockOperation::Take(const Schema& schema) const {
    Capture capture;
    for (std::size_t i = 0; i < capture.points.size(); ++i) {
        const ViewPoint& point = schema.viewPoints[i];
        // The slot in the array is the point's index, so the same letter is marked again later; a
        // point outside the region leaves its slot empty and is not touched by Exchange.
        if (point.marked == 1 && region_.Contains(point.col, point.row)) capture.points[i] = {{point.col, point.row}};
    }
    capture.cells.CopyRegion(schema, region_);
    return capture;
}

void BlockOperation::Exchange(Schema& schema) {
    // Must precede the paste, which overwrites both the cells and the marks this capture holds.
    Capture current = Take(schema);
    // Pasting unmarks every point inside first: the marks of the state left behind go with it, and only
    // those of the state brought back are set again.
    capture_.cells.PasteRegion(schema, region_.col1, region_.row1);
    for (std::size_t i = 0; i < capture_.points.size(); ++i)
        if (const auto& cell = capture_.points[i]) MarkPoint(schema, static_cast<int>(i), cell->first, cell->second);
    capture_ = std::move(current);
}

void BlockOperation::OpUndo(Schema& schema) { Exchange(schema); }
void BlockOperation::OpRedo(Schema& schema) { Exchange(schema); }

}  // namespace mivo

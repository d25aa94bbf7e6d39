// The records of editing operations: each is made before its edit, captures what the edit will change,
// and exchanges that with the schema's state when it is undone or redone.
#pragma once

#include "model/cell_buffer.h"
#include "model/part.h"
#include "model/view_point.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace mivo {

class Schema;

class EditOperation {
public:
    EditOperation(int col, int row) : col(col), row(row) {}
    virtual ~EditOperation() = default;
    EditOperation(const EditOperation&) = delete;
    EditOperation& operator=(const EditOperation&) = delete;

    // What the edit menu calls the operation, at most 20 characters.
    virtual std::string OpName() const = 0;
    virtual void OpUndo(Schema& schema) = 0;
    virtual void OpRedo(Schema& schema) = 0;

    const int col;
    const int row;
};

// A cell's part as its type code and payload; no code for an empty cell.
struct CellContent {
    std::optional<TypeCode> code;
    std::vector<std::uint8_t> payload;
};

// "Поставить деталь": made on an empty cell before a part is placed there.
class PlacePartOperation : public EditOperation {
public:
    using EditOperation::EditOperation;
    std::string OpName() const override;
    void OpUndo(Schema& schema) override;  // removes the part, remembering its type
    void OpRedo(Schema& schema) override;  // places a part of that type with its defaults

private:
    std::optional<TypeCode> placed_;
};

// "Удалить деталь": made before the part of a cell is deleted.
class DeletePartOperation : public EditOperation {
public:
    DeletePartOperation(const Schema& schema, int col, int row);
    std::string OpName() const override;
    void OpUndo(Schema& schema) override;  // the part comes back, and the view point that was on it
    void OpRedo(Schema& schema) override;  // deletes it again, unmarking the point on the cell

private:
    CellContent content_;
    int point_ = -1;  // the view point marked on the cell, or -1
};

// "Свойства детали": made before a property editor changes a part (a comment's text among them).
class PartPropertiesOperation : public EditOperation {
public:
    PartPropertiesOperation(const Schema& schema, int col, int row);
    std::string OpName() const override;
    // Both exchange the captured part with the cell's: the captured one comes back as a fresh part.
    void OpUndo(Schema& schema) override;
    void OpRedo(Schema& schema) override;

private:
    CellContent content_;
};

// "Соединительная линия": made before a line of `length` cells is drawn from (col, row) toward
// `direction` (0 up, 1 left, 2 down, 3 right).
class ConnectionLineOperation : public EditOperation {
public:
    ConnectionLineOperation(const Schema& schema, int col, int row, int direction, int length);
    std::string OpName() const override;
    // Both exchange the line cells with the captured state; cells holding other parts are left alone.
    void OpUndo(Schema& schema) override;
    void OpRedo(Schema& schema) override;

private:
    enum Kind : std::uint8_t { kEmpty = 0, kOtherPart = 1, kLine = 2 };
    struct LineCell {
        Kind kind = kEmpty;
        std::uint8_t segments = 0;
        std::uint8_t arrows = 0;
    };

    std::vector<LineCell> Capture(const Schema& schema) const;
    void Exchange(Schema& schema);

    int direction_;
    std::vector<LineCell> cells_;
};

// Where the view points are placed: their cells and marks.
struct PointPlacement {
    std::uint16_t col = 0;
    std::uint16_t row = 0;
    std::uint8_t marked = 0;
};
using PointPlacements = std::array<PointPlacement, kViewPointCount>;

// "Пометить точку": made before a view point is marked on the cell. Marking may move a point from
// another cell, so both directions exchange the placement of all twelve points.
class MarkPointOperation : public EditOperation {
public:
    MarkPointOperation(const Schema& schema, int col, int row);
    std::string OpName() const override;
    void OpUndo(Schema& schema) override;
    void OpRedo(Schema& schema) override;

private:
    PointPlacements placements_;
};

// "Снять пометку": made before the view point on the cell is unmarked.
class UnmarkPointOperation : public EditOperation {
public:
    UnmarkPointOperation(const Schema& schema, int col, int row);
    std::string OpName() const override;
    void OpUndo(Schema& schema) override;
    void OpRedo(Schema& schema) override;

private:
    int point_ = -1;
};

// "Блоковая операция": made before a cut, delete or paste over `region`.
class BlockOperation : public EditOperation {
public:
    BlockOperation(const Schema& schema, const CellRegion& region);
    std::string OpName() const override;
    // Both exchange the rectangle's cells and the marks of the view points inside it with the capture.
    void OpUndo(Schema& schema) override;
    void OpRedo(Schema& schema) override;

private:
    struct Capture {
        std::array<std::optional<std::pair<std::uint16_t, std::uint16_t>>, kViewPointCount> points;
        CellBuffer cells;
    };

    Capture Take(const Schema& schema) const;
    void Exchange(Schema& schema);

    CellRegion region_;
    Capture capture_;
};

}  // namespace mivo

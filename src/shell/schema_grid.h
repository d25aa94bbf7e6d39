// The editor's grid: 200 x 200 cells of a schema, with selection, the rubber line and the move drag.
// It paints and turns gestures into requests; the editor window changes the schema.
#pragma once

#include "model/cell_buffer.h"
#include "shell/logic/connection_line.h"

#include <QAbstractScrollArea>
#include <optional>

namespace mivo {

class Schema;

// Cells are 40 pixels with a 1-pixel grid line after each.
inline constexpr int kCellPitch = 41;

class SchemaGrid : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit SchemaGrid(Schema& schema, QWidget* parent = nullptr);

    CellPosition currentCell() const { return current_; }
    // The selection, corners ordered; a single cell when nothing larger is selected.
    CellRegion selection() const;
    bool HasMultiCellSelection() const;
    void SetCurrentCell(CellPosition cell);  // collapses the selection onto the cell and scrolls to it
    void SetSelection(const CellRegion& region);

    // The cell under a point of the viewport; nothing outside the field.
    std::optional<CellPosition> CellAt(QPoint viewportPoint) const;
    // The viewport rectangle of a cell (40 x 40 pixels).
    QRect CellRect(CellPosition cell) const;
    // The cells visible now, corners ordered.
    CellRegion VisibleCells() const;

    bool lineMode() const { return lineMode_; }
    CellPosition lineStart() const { return lineStart_; }
    CellPosition lineEnd() const { return lineEnd_; }
    void CancelLine();

signals:
    void placeOrDeleteRequested(CellPosition cell);
    // A right click without a drag, or Ctrl+Enter; `globalPos` is where a menu would open.
    void propertiesRequested(CellPosition cell, QPoint globalPos, bool onSelection);
    void lineRequested(CellPosition start, CellPosition end);
    // The selection was dragged off its place and dropped on `target` of `grid`, or nowhere (nullptr).
    void moveRequested(CellRegion region, SchemaGrid* grid, CellPosition target);
    void selectionChanged();
    void copyRequested();
    void cutRequested();
    void pasteRequested();
    void deleteRequested();
    void statusText(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void UpdateScrollBars();
    void ScrollTo(CellPosition cell);
    void MoveCurrent(int dc, int dr, bool extend);
    void SetLineEnd(CellPosition target);
    // Repaints and tells the editor, which refreshes the main window's edit commands.
    void NotifySelection();
    void PaintCell(class QPainter& painter, CellPosition cell, bool selected);

    Schema& schema_;
    CellPosition current_;
    CellPosition anchor_;  // the other corner of the selection

    bool lineMode_ = false;
    bool rubberShown_ = false;
    bool dragging_ = false;  // the right button moved far enough to draw a line
    bool lineByKeyboard_ = false;
    CellPosition lineStart_;
    CellPosition lineEnd_;
    QPoint rightPress_;

    bool selecting_ = false;    // the left button extends the selection
    bool movePending_ = false;  // the left button went down inside a multi-cell selection
    bool moving_ = false;
    QPoint leftPress_;
};

}  // namespace mivo

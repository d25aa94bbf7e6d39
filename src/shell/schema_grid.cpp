// Painting and gestures of the editor's grid.
#include "shell/schema_grid.h"

#include "model/schema.h"
#include "shell/logic/schema_edits.h"
#include "widgets/cursors.h"
#include "widgets/qt_canvas.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace mivo {
namespace {

// Paints the part of the schema's field that is scrolled into view and turns mouse and keyboard
// gestures into signals; the schema is only read here. The selection is held as two corners,
// anchor_ and current_, and changes to it end in NotifySelection. Two groups of flags track
// gestures in progress: one for the rubber line, drawn with the right button or the space bar, and
// one for selecting or moving with the left button. CellAt and CellRect convert between viewport
// pixels and cells through the scroll bar values, so painting and hit testing agree.
constexpr int kLineDragPixels = 8;
const QColor kGridLine(208, 208, 208);
const QColor kCellFill(Qt::white);
const QColor kHighlight(51, 153, 255);
const QColor kSelectionFill(204, 228, 255);

int Clamp(int v) { return std::clamp(v, 0, kFieldSize - 1); }

}  // namespace

// Mouse tracking delivers move events with no button held, which mouseMoveEvent needs to change
// the cursor over a selection. One scroll bar step is one cell.
SchemaGrid::SchemaGrid(Schema& schema, QWidget* parent) : QAbstractScrollArea(parent), schema_(schema) {
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);
    horizontalScrollBar()->setSingleStep(kCellPitch);
    verticalScrollBar()->setSingleStep(kCellPitch);
    UpdateScrollBars();
}

CellRegion SchemaGrid::selection() const {
    return CellRegion{anchor_.col, anchor_.row, current_.col, current_.row}.Normalised();
}

bool SchemaGrid::HasMultiCellSelection() const { return !(anchor_ == current_); }

// Positions beyond the field are pulled to its edge: column -1 becomes 0, and column 200 becomes
// 199.
void SchemaGrid::SetCurrentCell(CellPosition cell) {
    current_ = anchor_ = {Clamp(cell.col), Clamp(cell.row)};
    ScrollTo(current_);
    NotifySelection();
}

// The lower right corner becomes the current cell, so a following Shift+arrow moves that corner
// while the upper left one stays. Unlike SetCurrentCell, this neither clamps nor scrolls.
void SchemaGrid::SetSelection(const CellRegion& region) {
    const CellRegion r = region.Normalised();
    anchor_ = {r.col1, r.row1};
    current_ = {r.col2, r.row2};
    NotifySelection();
}

void SchemaGrid::NotifySelection() {
    viewport()->update();
    emit selectionChanged();
}

std::optional<CellPosition> SchemaGrid::CellAt(QPoint p) const {
    const int x = p.x() + horizontalScrollBar()->value();
    const int y = p.y() + verticalScrollBar()->value();
    // Negative values must go before the division, which truncates towards zero: -5 / 41 is 0 and
    // would pass for the first cell.
    if (x < 0 || y < 0) return std::nullopt;
    // With the bar at 100, a point at x = 30 gives 130 / 41 = column 3. The grid line after a cell
    // counts as part of that cell.
    const CellPosition cell{x / kCellPitch, y / kCellPitch};
    if (!InField(cell.col, cell.row)) return std::nullopt;
    return cell;
}

// The result may lie partly or wholly outside the viewport. Column 3 with the bar at 100 starts at
// 123 - 100 = 23.
QRect SchemaGrid::CellRect(CellPosition cell) const {
    return QRect(cell.col * kCellPitch - horizontalScrollBar()->value(),
                 cell.row * kCellPitch - verticalScrollBar()->value(), kCellPixels, kCellPixels);
}

CellRegion SchemaGrid::VisibleCells() const {
    const int x = horizontalScrollBar()->value();
    const int y = verticalScrollBar()->value();
    const QSize size = viewport()->size();
    // The last visible pixel decides the last cell: a view 410 pixels wide at offset 0 ends at 409
    // / 41 = column 9, where 410 would already name column 10.
    return CellRegion{x / kCellPitch, y / kCellPitch, (x + size.width() - 1) / kCellPitch,
                      (y + size.height() - 1) / kCellPitch}
        .Normalised();
}

void SchemaGrid::UpdateScrollBars() {
    const QSize size = viewport()->size();
    // The field is 200 * 41 = 8200 pixels wide, so a view of 1000 scrolls up to 7200. A view
    // larger than the field gets the range 0 to 0.
    horizontalScrollBar()->setRange(0, std::max(0, kFieldSize * kCellPitch - size.width()));
    verticalScrollBar()->setRange(0, std::max(0, kFieldSize * kCellPitch - size.height()));
    horizontalScrollBar()->setPageStep(size.width());
    verticalScrollBar()->setPageStep(size.height());
}

// Scrolls by the least that brings the whole cell into view, and not at all if it is visible
// already. Column 30 in a view 800 wide sets the bar to 31 * 41 - 800 = 471, which leaves the
// cell's grid line on the last pixel.
void SchemaGrid::ScrollTo(CellPosition cell) {
    const QRect r = CellRect(cell);
    const QRect view = viewport()->rect();
    // Right and bottom first, so that a cell larger than a tiny view keeps its top-left corner in sight.
    if (r.right() > view.right()) horizontalScrollBar()->setValue((cell.col + 1) * kCellPitch - view.width());
    if (r.bottom() > view.bottom()) verticalScrollBar()->setValue((cell.row + 1) * kCellPitch - view.height());
    // CellRect is asked again because the lines above may have scrolled.
    if (CellRect(cell).left() < 0) horizontalScrollBar()->setValue(cell.col * kCellPitch);
    if (CellRect(cell).top() < 0) verticalScrollBar()->setValue(cell.row * kCellPitch);
}

void SchemaGrid::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
}

void SchemaGrid::scrollContentsBy(int, int) {
    // The rubber line is drawn between cells of the old view; a scroll ends the line.
    if (lineMode_) CancelLine();
    // Cells are placed from the scroll values at paint time, so the whole viewport is repainted
    // instead of shifting its pixels.
    viewport()->update();
}

// Ends a line from either mouse or keyboard. The flags are lost here, so callers that still need
// dragging_ must copy it first; lineStart_ and lineEnd_ keep their values.
void SchemaGrid::CancelLine() {
    lineMode_ = rubberShown_ = dragging_ = lineByKeyboard_ = false;
    viewport()->update();
}

void SchemaGrid::PaintCell(QPainter& painter, CellPosition cell, bool selected) {
    const QRect r = CellRect(cell);
    painter.fillRect(r, selected ? kSelectionFill : kCellFill);
    if (const Part* part = schema_.At(cell.col, cell.row)) {
        // The part draws with the same painter, so its state is saved to keep pens, fonts or
        // transforms from reaching the letter and the following cells.
        painter.save();
        QtCanvas canvas(painter);
        part->Draw({r.left() + 1, r.top() + 1, r.left() + kCellPixels - 1, r.top() + kCellPixels - 1}, canvas);
        painter.restore();
    }
    // A negative index means that no point lies on the cell. The letter comes after the part, on
    // its own white patch in the upper right corner, so that it stays readable.
    if (const int point = PointOnCell(schema_, cell.col, cell.row); point >= 0) {
        const QRect letter(r.left() + kCellPixels - 15, r.top() + 2, 11, 13);
        painter.fillRect(letter, Qt::white);
        painter.setPen(Qt::black);
        painter.drawText(letter, Qt::AlignCenter, QString(QChar(ViewPointLetter(point))));
    }
}

void SchemaGrid::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    // The grid lines are not drawn as lines: cells fill 40 of every 41 pixels, and this background
    // shows in the gap.
    painter.fillRect(viewport()->rect(), kGridLine);
    QFont font = painter.font();
    font.setPixelSize(10);
    painter.setFont(font);

    const CellRegion visible = VisibleCells();
    const bool multi = HasMultiCellSelection();
    const CellRegion selected = selection();
    for (int row = visible.row1; row <= visible.row2; ++row)
        for (int col = visible.col1; col <= visible.col2; ++col)
            PaintCell(painter, {col, row}, multi && selected.Contains(col, row));

    // A single cell is marked by a frame and a larger selection by its fill, so only one of the
    // two marks is used at a time.
    if (!multi) {
        painter.setPen(QPen(kHighlight, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(CellRect(current_).adjusted(1, 1, -1, -1));
    }
    if (moving_) {
        // Where the dragged selection would land.
        if (const auto target = CellAt(viewport()->mapFromGlobal(QCursor::pos()))) {
            const CellRegion r = selected;
            // The cell under the pointer is the outline's upper left corner, whichever cell of the
            // selection was grabbed. Three columns give a width of 3 * 41 - 1 = 122.
            const QRect from = CellRect(*target);
            painter.setPen(QPen(kHighlight, 2, Qt::DashLine));
            painter.drawRect(from.left(), from.top(), (r.col2 - r.col1 + 1) * kCellPitch - 1,
                             (r.row2 - r.row1 + 1) * kCellPitch - 1);
        }
    }
    if (rubberShown_) {
        // Only the preview is straightened here; after a mouse drag, lineRequested carries the
        // cell where the pointer was.
        const CellPosition end = StraightenedEnd(lineStart_, lineEnd_);
        painter.setPen(QPen(QColor(220, 0, 0), 2, Qt::DashLine));
        painter.drawLine(CellRect(lineStart_).center(), CellRect(end).center());
    }
}

// With extend the anchor stays and the selection grows or shrinks; without it the selection
// collapses onto the new cell. At the field's edge the current cell stays where it is.
void SchemaGrid::MoveCurrent(int dc, int dr, bool extend) {
    current_ = {Clamp(current_.col + dc), Clamp(current_.row + dr)};
    if (!extend) anchor_ = current_;
    ScrollTo(current_);
    NotifySelection();
}

void SchemaGrid::SetLineEnd(CellPosition target) {
    lineEnd_ = target;
    rubberShown_ = true;
    viewport()->update();
}

void SchemaGrid::mousePressEvent(QMouseEvent* event) {
    const auto cell = CellAt(event->position().toPoint());
    if (!cell) return;
    setFocus();
    if (event->button() == Qt::LeftButton) {
        if (lineMode_) CancelLine();
        // A press inside a larger selection may begin a move or be a plain click, so the selection
        // is left alone until the pointer moves far enough or the button is released.
        if (HasMultiCellSelection() && selection().Contains(cell->col, cell->row)) {
            movePending_ = true;
            leftPress_ = event->position().toPoint();
            return;
        }
        current_ = *cell;
        // With Shift the old anchor stays, so the click extends the selection to this cell.
        if (!(event->modifiers() & Qt::ShiftModifier)) anchor_ = *cell;
        selecting_ = true;
        NotifySelection();
    } else if (event->button() == Qt::RightButton) {
        rightPress_ = event->position().toPoint();
        // Line mode begins at once, but until the pointer has moved far enough the press still
        // counts as a click that asks for properties.
        lineMode_ = true;
        lineByKeyboard_ = false;
        dragging_ = false;
        lineStart_ = lineEnd_ = *cell;
    }
}

void SchemaGrid::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    const auto cell = CellAt(p);
    if (event->buttons() & Qt::RightButton && lineMode_ && !lineByKeyboard_) {
        // The distance is the sum of both axes: 5 pixels across and 3 down reach 8. Once set,
        // dragging_ stays set even if the pointer returns to its start.
        if (!dragging_ && (p - rightPress_).manhattanLength() >= kLineDragPixels) dragging_ = true;
        if (dragging_) {
            // Outside the field the line keeps its last valid end.
            if (cell) SetLineEnd(*cell);
            emit statusText(QStringLiteral("Двойной щелчок-ставить/удалять  Правая кнопка-свойства"));
        }
        return;
    }
    if (event->buttons() & Qt::LeftButton) {
        if (movePending_ && !moving_ && (p - leftPress_).manhattanLength() >= QApplication::startDragDistance()) {
            moving_ = true;
            viewport()->setCursor(ProgramCursor(CursorName::HandPress));
        }
        if (moving_) {
            viewport()->update();
            return;
        }
        // Listeners are told only when the pointer enters another cell, not for each pixel.
        if (selecting_ && cell && !(*cell == current_)) {
            current_ = *cell;
            NotifySelection();
        }
        return;
    }
    const bool overSelection = cell && HasMultiCellSelection() && selection().Contains(cell->col, cell->row);
    viewport()->setCursor(overSelection ? ProgramCursor(CursorName::HandUnpress) : QCursor(Qt::ArrowCursor));
}

void SchemaGrid::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    if (event->button() == Qt::RightButton && lineMode_ && !lineByKeyboard_) {
        // Copied before CancelLine clears the drag flag. The line is also ended before any signal,
        // so the handler finds the grid out of line mode.
        const bool drew = dragging_;
        const CellPosition start = lineStart_;
        const CellPosition end = lineEnd_;
        CancelLine();
        if (drew) {
            emit lineRequested(start, end);
            return;
        }
        const auto cell = CellAt(p);
        if (!cell) return;
        const bool onSelection = HasMultiCellSelection() && selection().Contains(cell->col, cell->row);
        // A right click off the selection first selects its cell; one on the selection keeps it,
        // and the signal tells the two apart.
        if (!onSelection) SetCurrentCell(*cell);
        emit propertiesRequested(*cell, event->globalPosition().toPoint(), onSelection);
        return;
    }
    if (event->button() == Qt::LeftButton) {
        selecting_ = false;
        const bool wasMoving = moving_;
        const bool wasPending = movePending_;
        // The flags are cleared before any request goes out, so a handler that opens a dialog does
        // not find a drag still running.
        movePending_ = moving_ = false;
        viewport()->setCursor(QCursor(Qt::ArrowCursor));
        if (!wasMoving) {
            // A click inside a selection that did not become a drag picks its cell.
            if (const auto cell = CellAt(p); cell && wasPending) SetCurrentCell(*cell);
            return;
        }
        viewport()->update();
        if (viewport()->rect().contains(p)) {
            // Inside this viewport but beyond the field the drop is simply dropped, with no
            // request.
            if (const auto target = CellAt(p)) emit moveRequested(selection(), this, *target);
            return;
        }
        const QPoint global = event->globalPosition().toPoint();
        // The widget under the pointer is usually a grid's viewport, so the search climbs through
        // the parents to the grid itself. The target is then worked out with that grid's own
        // scrolling.
        for (QWidget* w = QApplication::widgetAt(global); w; w = w->parentWidget()) {
            if (auto* grid = qobject_cast<SchemaGrid*>(w)) {
                if (const auto target = grid->CellAt(grid->viewport()->mapFromGlobal(global))) {
                    emit moveRequested(selection(), grid, *target);
                    return;
                }
                break;
            }
        }
        // Reached when there is no grid under the pointer or the point is on none of its cells.
        emit moveRequested(selection(), nullptr, {});
    }
}

void SchemaGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    if (const auto cell = CellAt(event->position().toPoint())) {
        // Qt sends this event in place of the second press and a release still follows; with the
        // flags cleared, that release does not pick or move anything.
        movePending_ = moving_ = selecting_ = false;
        SetCurrentCell(*cell);
        emit placeOrDeleteRequested(*cell);
    }
}

void SchemaGrid::keyPressEvent(QKeyEvent* event) {
    const auto mods = event->modifiers();
    const bool shift = mods & Qt::ShiftModifier;
    const bool ctrl = mods & Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_Left: MoveCurrent(-1, 0, shift); return;
    case Qt::Key_Right: MoveCurrent(1, 0, shift); return;
    case Qt::Key_Up: MoveCurrent(0, -1, shift); return;
    case Qt::Key_Down: MoveCurrent(0, 1, shift); return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (ctrl)
            emit propertiesRequested(current_, viewport()->mapToGlobal(CellRect(current_).center()),
                                     HasMultiCellSelection());
        else emit placeOrDeleteRequested(current_);
        return;
    case Qt::Key_Space:
        // Holding the key would otherwise start and finish lines in turn.
        if (event->isAutoRepeat()) return;
        if (lineMode_ && lineByKeyboard_) {
            // The line ends at current_ because lineEnd_ catches up only when a key is released.
            const CellPosition start = lineStart_;
            CancelLine();
            emit lineRequested(start, current_);
        } else {
            lineMode_ = lineByKeyboard_ = true;
            lineStart_ = lineEnd_ = current_;
            SetLineEnd(current_);
        }
        return;
    case Qt::Key_Escape: CancelLine(); return;
    case Qt::Key_Insert:
        if (ctrl) emit copyRequested();
        else if (shift) emit pasteRequested();
        return;
    // On a single cell this sends the same request as Enter or a double click, so the receiver
    // decides what happens to it.
    case Qt::Key_Delete:
        if (shift) emit cutRequested();
        else if (HasMultiCellSelection()) emit deleteRequested();
        else emit placeOrDeleteRequested(current_);
        return;
    default: QAbstractScrollArea::keyPressEvent(event);
    }
}

void SchemaGrid::keyReleaseEvent(QKeyEvent* event) {
    // The keyboard's rubber line follows the current cell once the arrow key is let go.
    if (lineMode_ && lineByKeyboard_ && !event->isAutoRepeat()) SetLineEnd(current_);
    QAbstractScrollArea::keyReleaseEvent(event);
}

}  // namespace mivo

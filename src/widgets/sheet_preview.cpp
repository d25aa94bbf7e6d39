// The sheet preview: blue background, the sheet with its shadow and printable area, the green placement.
#include "widgets/sheet_preview.h"

#include "widgets/cursors.h"

#include <QMouseEvent>
#include <QPainter>

namespace mivo {

namespace {
// Shows the placement on a fixed picture of the sheet and turns mouse drags into new placements,
// all in the widget's own pixels. A press records the grip that was hit, moves hand it to DragGrip
// together with the current layout, and the release clears it. A new placement is repainted and
// signalled whether it came from the mouse or from a setter.
constexpr int kWidth = 185;
constexpr int kHeight = 161;
constexpr int kGrip = 4;

// The shadow, the sheet and its printable area, as rectangles with their far corner included.
struct SheetRects {
    QRect shadow, sheet, printable;
};
// Both corners belong to the rectangle, so the portrait sheet from 38 to 146 is 109 pixels wide.
SheetRects SheetOf(bool landscape) {
    auto r = [](int l, int t, int rr, int b) { return QRect(QPoint(l, t), QPoint(rr, b)); };
    if (landscape) return {r(10, 37, 181, 142), r(3, 29, 172, 131), r(7, 33, 168, 127)};
    return {r(45, 8, 156, 158), r(38, 2, 146, 150), r(43, 6, 141, 145)};
}
}  // namespace

SheetPreview::SheetPreview(QWidget* parent) : QWidget(parent) {
    setFixedSize(kWidth, kHeight);
    // Without tracking, moves would arrive only while a button is held, and the cursor could not
    // show the grip under an idle mouse.
    setMouseTracking(true);
    setToolTip(QStringLiteral("Расположение объекта печати на листе"));
}

// The limits are those of the layout already set, so a new layout has to be set first. The signal
// goes out even when nothing changed; a slot that calls this again directly would recurse.
void SheetPreview::SetPlacement(const Placement& placement) {
    placement_ = ApplyLimits(placement, layout_);
    update();
    emit placementChanged();
}

void SheetPreview::SetLayout(const SheetLayout& layout) {
    layout_ = layout;
    SetPlacement(placement_);
}

void SheetPreview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 255));
    const SheetRects sheet = SheetOf(layout_.landscape);
    painter.fillRect(sheet.shadow, Qt::black);
    painter.fillRect(sheet.sheet, QColor(192, 192, 192));
    painter.fillRect(sheet.printable, Qt::white);
    const Placement& p = placement_;
    painter.setPen(Qt::black);
    painter.setBrush(QColor(0, 128, 0));
    // The outline runs through p.right and p.bottom themselves, the same coordinates the grips are
    // centred on.
    painter.drawRect(p.left, p.top, p.right - p.left, p.bottom - p.top);
    // HitTest gets the same flag, so the grips are drawn only when the placement may be resized.
    if (!layout_.resizable) return;
    const int midX = (p.left + p.right) / 2, midY = (p.top + p.bottom) / 2;
    for (const QPoint& c :
         {QPoint(p.left, p.top), QPoint(midX, p.top), QPoint(p.right, p.top), QPoint(p.right, midY),
          QPoint(p.right, p.bottom), QPoint(midX, p.bottom), QPoint(p.left, p.bottom), QPoint(p.left, midY)})
        painter.fillRect(c.x() - kGrip / 2, c.y() - kGrip / 2, kGrip, kGrip, Qt::black);
}

void SheetPreview::ShowHitCursor(Grip grip) {
    switch (grip) {
    case Grip::TopLeft:
    case Grip::BottomRight: setCursor(Qt::SizeFDiagCursor); break;
    case Grip::TopRight:
    case Grip::BottomLeft: setCursor(Qt::SizeBDiagCursor); break;
    case Grip::Top:
    case Grip::Bottom: setCursor(Qt::SizeVerCursor); break;
    case Grip::Left:
    case Grip::Right: setCursor(Qt::SizeHorCursor); break;
    case Grip::Move: setCursor(ProgramCursor(CursorName::Move)); break;
    case Grip::None: unsetCursor(); break;
    }
}

void SheetPreview::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const QPoint at = event->position().toPoint();
    drag_ = HitTest(placement_, at.x(), at.y(), layout_.resizable);
    // Where inside the placement it was grabbed: a press at x 60 with the left edge at 50 stores
    // 10.
    moveOffset_ = {at.x() - placement_.left, at.y() - placement_.top};
}

void SheetPreview::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    // A press that hit nothing leaves drag_ at None, so moving on with the button held still only
    // updates the cursor. During a real drag the cursor is left as it was.
    if (!(event->buttons() & Qt::LeftButton) || drag_ == Grip::None) {
        ShowHitCursor(HitTest(placement_, at.x(), at.y(), layout_.resizable));
        return;
    }
    placement_ = DragGrip(placement_, drag_, at.x(), at.y(), moveOffset_, layout_);
    update();
    emit placementChanged();
}

void SheetPreview::mouseReleaseEvent(QMouseEvent*) { drag_ = Grip::None; }

}  // namespace mivo

// Painting the fuzzy block's sides and choosing its output side.
#include "fuzzy/ui/block_sides_picture.h"

#include "widgets/cursors.h"

#include <QMouseEvent>
#include <QPainter>

namespace mivo {
namespace {

// Paints the block with a connection on each side and lets a click choose the output side.
// Painting, hit testing and the cursor all use the same side numbers and the same band width, so a
// change to either has to suit all three. A click goes through SideAt to SetOutputSide, which
// repaints and emits the signal.
constexpr int kBand = 40;

}  // namespace

BlockSidesPicture::BlockSidesPicture(QWidget* parent) : QWidget(parent) {
    // Without tracking, move events come only while a button is held, and the cursor would not
    // follow a plain hover.
    setMouseTracking(true);
    setMinimumSize(160, 120);
    setAccessibleName(QStringLiteral("Направление выхода"));
}

void BlockSidesPicture::SetOutputSide(int side) {
    // A repeated side stops here, so the signal means a real change and a handler that sets the
    // same side again does not loop.
    if (side < 0 || side > 3 || side == outputSide_) return;
    outputSide_ = side;
    update();
    emit outputSideChanged(side);
}

// The corners, where two bands cross, and the block itself belong to no side. In a 160 x 120
// picture (80, 10) gives 0, (150, 60) gives 3, and (10, 10) gives nothing.
std::optional<int> BlockSidesPicture::SideAt(QPoint p) const {
    const int w = width(), h = height();
    const bool betweenCorners = p.x() >= kBand && p.x() < w - kBand;
    const bool betweenBands = p.y() >= kBand && p.y() < h - kBand;
    if (p.y() < kBand && betweenCorners) return 0;
    if (p.y() >= h - kBand && betweenCorners) return 2;
    if (p.x() < kBand && betweenBands) return 1;
    if (p.x() >= w - kBand && betweenBands) return 3;
    return std::nullopt;
}

void BlockSidesPicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().button());
    // The extra pixel makes up for drawRect, which with a one pixel pen paints one column and row
    // past the rectangle. At width 160 the outline ends at column 119 and the right band starts at
    // 120.
    const QRect block = rect().adjusted(kBand, kBand, -kBand - 1, -kBand - 1);
    const QPoint centre = block.center();
    // Each side: from the picture's edge to the block, with its arrow head.
    struct Side {
        QPoint outer, inner, out;  // `out` points away from the block
    };
    // The index is the side number, so the order must match SideAt and the cursor table.
    const Side sides[4] = {
        {{centre.x(), 0}, {centre.x(), block.top()}, {0, -1}},
        {{0, centre.y()}, {block.left(), centre.y()}, {-1, 0}},
        {{centre.x(), height() - 1}, {centre.x(), block.bottom()}, {0, 1}},
        {{width() - 1, centre.y()}, {block.right(), centre.y()}, {1, 0}},
    };
    const QColor strokes[3] = {QColor(192, 192, 192), QColor(128, 128, 128), Qt::black};
    for (int s = 0; s < 4; ++s) {
        const Side& side = sides[s];
        // Swapping the components turns the direction by a quarter: (0, -1) becomes (-1, 0).
        const QPoint across(side.out.y(), side.out.x());  // one pixel across the connection
        // Offsets -1, 0 and 1 lay three strokes side by side, light to black, for a shaded line.
        for (int k = 0; k < 3; ++k) {
            painter.setPen(strokes[k]);
            painter.drawLine(side.outer + across * (k - 1), side.inner + across * (k - 1));
        }
        const bool output = s == outputSide_;
        const QPoint tip = output ? side.outer : side.inner;
        // For the top side as output the tip is at y = 0 and `back` is (0, 1), so the strokes end
        // 8 pixels lower and the arrow points up, away from the block. For an input the tip
        // touches the block and the arrow points into it.
        const QPoint back = output ? -side.out : side.out;  // from the tip along the connection
        painter.setPen(QPen(Qt::black, 2));
        painter.drawLine(tip, tip + back * 8 + across * 5);
        painter.drawLine(tip, tip + back * 8 - across * 5);
    }
    painter.setPen(Qt::black);
    painter.setBrush(QColor(0, 128, 0));
    painter.drawRect(block);
    painter.setPen(Qt::white);
    painter.drawText(block, Qt::AlignCenter, QStringLiteral("fuzzy"));
}

void BlockSidesPicture::mousePressEvent(QMouseEvent* event) {
    if (const auto side = SideAt(event->position().toPoint())) SetOutputSide(*side);
}

void BlockSidesPicture::mouseMoveEvent(QMouseEvent* event) {
    // Indexed by the side number that SideAt returns.
    static constexpr CursorName kCursors[4] = {CursorName::UpArrow, CursorName::LeftArrow, CursorName::DownArrow,
                                               CursorName::RightArrow};
    if (const auto side = SideAt(event->position().toPoint())) {
        setCursor(ProgramCursor(kCursors[*side]));
    } else {
        unsetCursor();
    }
}

}  // namespace mivo

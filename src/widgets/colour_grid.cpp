// The colour grid and the colour button.
#include "widgets/colour_grid.h"

#include "widgets/qt_canvas.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionToolButton>
#include <QStylePainter>

namespace mivo {

namespace {
// Draws the sixteen colours as a four by four grid and lets the mouse or the keys move one
// selection index, which runs row by row through StandardColours. ColourButton opens the grid
// modally at its right edge and takes over whatever colour is selected when it closes. Painting
// and hit testing share the cell size and a one pixel margin, so they must change together.
constexpr int kCell = 18;
constexpr int kColumns = 4;
}  // namespace

const std::array<Colour, 16>& StandardColours() {
    static const std::array<Colour, 16> colours{
        Rgb(0, 0, 0),     Rgb(128, 0, 0),     Rgb(0, 128, 0),     Rgb(128, 128, 0),   Rgb(0, 0, 128), Rgb(128, 0, 128),
        Rgb(0, 128, 128), Rgb(128, 128, 128), Rgb(192, 192, 192), Rgb(255, 0, 0),     Rgb(0, 255, 0), Rgb(255, 255, 0),
        Rgb(0, 0, 255),   Rgb(255, 0, 255),   Rgb(0, 255, 255),   Rgb(255, 255, 255),
    };
    return colours;
}

TColourGrid::TColourGrid(Colour current, QWidget* parent) : QDialog(parent, Qt::Tool) {
    setWindowTitle(QStringLiteral("Цвет"));
    setFixedSize(kColumns * kCell + 2, kColumns * kCell + 2);
    const auto& colours = StandardColours();
    // A current colour outside the sixteen matches nothing and leaves the selection at 0, black.
    for (std::size_t i = 0; i < colours.size(); ++i)
        if (colours[i] == current) selection_ = static_cast<int>(i);
}

void TColourGrid::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    for (int i = 0; i < 16; ++i) {
        // Index 6 is column 2, row 1, so its cell starts at (37, 19).
        const QRect cell(1 + (i % kColumns) * kCell, 1 + (i / kColumns) * kCell, kCell, kCell);
        painter.fillRect(cell.adjusted(2, 2, -2, -2), ToQColor(StandardColours()[static_cast<std::size_t>(i)]));
        painter.setPen(i == selection_ ? Qt::black : palette().mid().color());
        painter.drawRect(cell.adjusted(i == selection_ ? 0 : 2, i == selection_ ? 0 : 2, -1, -1));
    }
}

void TColourGrid::mousePressEvent(QMouseEvent* event) {
    // Takes off the margin that paintEvent adds: a click at (40, 20) becomes (39, 19), column 2,
    // row 1, index 6.
    const QPoint at = event->position().toPoint() - QPoint(1, 1);
    const int column = at.x() / kCell, row = at.y() / kCell;
    // The sign is tested on the coordinates because -1 / 18 truncates to 0 and would pass as the
    // first column.
    if (at.x() < 0 || at.y() < 0 || column >= kColumns || row >= kColumns) return;
    selection_ = row * kColumns + column;
    accept();
}

void TColourGrid::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    // Adding 15 steps back by one without a negative remainder: 0 goes to 15. Left and right thus
    // run on across row ends.
    case Qt::Key_Left: selection_ = (selection_ + 15) % 16; break;
    case Qt::Key_Right: selection_ = (selection_ + 1) % 16; break;
    // Adding 12 is one row up modulo 16, so index 1 wraps to 13 in the same column.
    case Qt::Key_Up: selection_ = (selection_ + 12) % 16; break;
    case Qt::Key_Down: selection_ = (selection_ + 4) % 16; break;
    // Each of these closes the grid with the colour under the selection.
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Space: accept(); return;
    default: QDialog::keyPressEvent(event); return;
    }
    update();
}

ColourButton::ColourButton(Colour colour, QWidget* parent) : QToolButton(parent), colour_(colour) {
    setToolTip(QStringLiteral("Цвет графика"));
    setFixedSize(22, 22);
    connect(this, &QToolButton::clicked, this, &ColourButton::Pick);
}

void ColourButton::SetColour(Colour colour) {
    colour_ = colour;
    update();
}

void ColourButton::Pick() {
    TColourGrid grid(colour_, this);
    grid.move(mapToGlobal(QPoint(width(), 0)));
    grid.exec();
    // The result of exec is not consulted: closing the grid in another way also applies the colour
    // last selected with the keys.
    SetColour(grid.selected());
}

void ColourButton::paintEvent(QPaintEvent* event) {
    QToolButton::paintEvent(event);
    QPainter painter(this);
    painter.fillRect(rect().adjusted(5, 5, -5, -5), ToQColor(colour_));
    painter.setPen(isEnabled() ? Qt::black : Qt::gray);
    // An outline drawn with a one pixel pen reaches one pixel past the rectangle's size, hence -6
    // to end on the edge of the filled square.
    painter.drawRect(rect().adjusted(5, 5, -6, -6));
}

}  // namespace mivo

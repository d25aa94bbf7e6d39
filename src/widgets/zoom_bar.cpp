// The zoom bar's picture and mouse handling; the ends' arithmetic is ZoomBarModel's.
#include "widgets/zoom_bar.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>

namespace mivo {

namespace {
// Paints the stretch between the two ends and passes mouse positions to the model, which decides
// what a press or a drag does to them. Along and Length reduce both orientations to one
// coordinate, so the model needs no notion of direction. The ends are kept in units of kZoomScale
// and turned into pixels only for painting, so the selected range survives a resize of the widget.
constexpr int kThickness = 16;
constexpr int kChevronRoom = 31;
}  // namespace

ZoomBar::ZoomBar(Qt::Orientation orientation, QWidget* parent) : QWidget(parent), orientation_(orientation) {
    if (orientation_ == Qt::Horizontal) {
        setFixedHeight(kThickness);
        setMinimumWidth(40);
    } else {
        setFixedWidth(kThickness);
        setMinimumHeight(40);
    }
}

void ZoomBar::SetEnds(int low, int high) {
    model_.Set(low, high);
    update();
}

int ZoomBar::Length() const { return orientation_ == Qt::Horizontal ? width() : height(); }

int ZoomBar::Along(const QPointF& position) const {
    return static_cast<int>(orientation_ == Qt::Horizontal ? position.x() : position.y());
}

void ZoomBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), isEnabled() ? QColor(224, 224, 224) : QColor(240, 240, 240));
    const int length = Length();
    // Multiplying before dividing keeps the fraction in whole-number arithmetic: an end at half of
    // kZoomScale on a 200-pixel bar lands at 100.
    const int from = model_.low() * length / kZoomScale, to = model_.high() * length / kZoomScale;
    const QRect stretch =
        orientation_ == Qt::Horizontal ? QRect(from, 0, to - from, height()) : QRect(0, from, width(), to - from);
    painter.fillRect(stretch, palette().button());
    // Light top and left edges with dark bottom and right ones make the stretch look raised; the
    // dark lines come second and take the shared corners.
    painter.setPen(palette().light().color());
    painter.drawLine(stretch.topLeft(), stretch.topRight());
    painter.drawLine(stretch.topLeft(), stretch.bottomLeft());
    painter.setPen(palette().dark().color());
    painter.drawLine(stretch.bottomLeft(), stretch.bottomRight());
    painter.drawLine(stretch.topRight(), stretch.bottomRight());
    // Each group of chevrons spans 2 to 10 pixels from its end, so at 31 pixels the two groups
    // still stand clear of each other.
    if (to - from < kChevronRoom) return;
    // Three chevrons at each end, pointing outwards.
    painter.setPen(isEnabled() ? Qt::black : Qt::gray);
    const int middle = (orientation_ == Qt::Horizontal ? height() : width()) / 2;
    for (int end = 0; end < 2; ++end) {
        for (int k = 0; k < 3; ++k) {
            // The arms end 4, 7 and 10 pixels inside the stretch, and each tip lies 2 pixels
            // nearer to the end.
            const int at = end == 0 ? from + 4 + 3 * k : to - 4 - 3 * k;
            const int tip = end == 0 ? -2 : 2;
            if (orientation_ == Qt::Horizontal) {
                painter.drawLine(at + tip, middle, at, middle - 3);
                painter.drawLine(at + tip, middle, at, middle + 3);
            } else {
                painter.drawLine(middle, at + tip, middle - 3, at);
                painter.drawLine(middle, at + tip, middle + 3, at);
            }
        }
    }
}

void ZoomBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    if (model_.Press(Along(event->position()), Length())) emit rangeChanged(model_.low(), model_.high());
    // Repaints whatever Press returned; the signal needs a true result.
    update();
}

void ZoomBar::mouseMoveEvent(QMouseEvent* event) {
    // The button is not checked: with mouse tracking off, moves arrive only while one is held, and
    // Drag's result decides whether anything happens.
    if (model_.Drag(Along(event->position()), Length())) {
        update();
        emit rangeChanged(model_.low(), model_.high());
    }
}

void ZoomBar::mouseReleaseEvent(QMouseEvent*) { model_.Release(); }

}  // namespace mivo

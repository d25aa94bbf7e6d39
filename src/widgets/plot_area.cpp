// The plot area: an off-screen picture copied to the screen, and the mouse readout.
#include "widgets/plot_area.h"

#include "widgets/cursors.h"

#include <QMouseEvent>
#include <QPainter>

namespace mivo {

// Shows a ready-made picture and reports the left button and size changes as signals. SetPicture
// replaces the stored image and asks for a repaint; paintEvent then copies it unscaled to the top
// left corner.
PlotArea::PlotArea(QWidget* parent) : QWidget(parent) {
    setCursor(ProgramCursor(CursorName::Locator));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setContextMenuPolicy(Qt::CustomContextMenu);
}

void PlotArea::SetPicture(QImage picture) {
    picture_ = std::move(picture);
    update();
}

void PlotArea::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // WA_OpaquePaintEvent stops Qt from erasing the background, so what the picture does not cover
    // must be filled here.
    painter.fillRect(rect(), Qt::white);
    painter.drawImage(0, 0, picture_);
}

void PlotArea::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit readout(event->position().toPoint());
}

void PlotArea::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() & Qt::LeftButton) emit readout(event->position().toPoint());
}

void PlotArea::resizeEvent(QResizeEvent*) { emit resized(); }

}  // namespace mivo

// Painting the network and selecting a neuron on it.
#include "neural/ui/network_picture.h"

#include <QMouseEvent>
#include <QPainter>

namespace mivo {
namespace {

constexpr int kInputX = 40;

}  // namespace

NetworkPicture::NetworkPicture(const NeuralNetwork& network, QWidget* parent) : QWidget(parent), network_(network) {
    setAccessibleName(QStringLiteral("Стуктура"));
    // Gives the widget a size from the start; Fit can be called again with the real visible
    // height.
    Fit(200);
}

// To be called after the network's layers or neuron counts change, as it recomputes the size and
// drops a selection that no longer exists. Unlike Select it emits no signal when it does so.
void NetworkPicture::Fit(int visibleHeight) {
    visibleHeight_ = visibleHeight;
    // The layer is tested first, because the neuron test indexes the layers with it.
    if (selection_ && (selection_->layer >= network_.layers.size() ||
                       selection_->neuron >= static_cast<std::size_t>(network_.layers[selection_->layer].neuronCount)))
        selection_.reset();
    setFixedSize(PictureWidth(network_), PictureHeight(network_, visibleHeight));
    update();
}

// The place is not checked here, and Draw indexes the layers with it, so it must exist in the
// network. The signal is emitted on every call, even when the selection stays the same.
void NetworkPicture::Select(std::optional<NeuronPlace> place) {
    selection_ = place;
    update();
    emit selectionChanged();
}

QRect NetworkPicture::NeuronRect(NeuronPlace place) const {
    const std::int32_t n = network_.layers[place.layer].neuronCount;
    // Uses the widget's own height, the same value the mouse handlers pass to NeuronAt, so that
    // squares are hit where they are drawn.
    return {LayerX(place.layer), NeuronTop(n, place.neuron, height()), kNeuronSize, kNeuronSize};
}

// Works column by column from left to right. `previous` holds the points where the last column's
// values leave, and each neuron draws a line from every one of them. `monochrome` changes only the
// fill colours.
void NetworkPicture::Draw(QPainter& painter, bool monochrome) const {
    const int h = height();
    painter.fillRect(rect(), Qt::white);
    painter.setPen(Qt::black);
    // Where each column's neurons take their inputs and give their outputs.
    std::vector<QPoint> previous;
    for (std::size_t i = 0; i < static_cast<std::size_t>(network_.inputCount); ++i) {
        const QPoint at(kInputX, InputY(network_.inputCount, i, h));
        painter.drawLine(QPoint(8, at.y()), at);
        painter.drawEllipse(at, 2, 2);
        previous.push_back(at);
    }
    for (std::size_t k = 0; k < network_.layers.size(); ++k) {
        std::vector<QPoint> outputs;
        const std::int32_t n = network_.layers[k].neuronCount;
        // All connections of the column are drawn before its squares, so the outlines lie on top
        // of the line ends.
        for (std::size_t b = 0; b < static_cast<std::size_t>(n); ++b) {
            const QRect square = NeuronRect({k, b});
            painter.setPen(QColor(128, 128, 128));
            for (const QPoint& from : previous) painter.drawLine(from, QPoint(square.left(), square.center().y()));
            // QRect::right() is the last pixel inside the rectangle, so the line starts one
            // further on.
            outputs.emplace_back(square.right() + 1, square.center().y());
        }
        for (std::size_t b = 0; b < static_cast<std::size_t>(n); ++b) {
            const QRect square = NeuronRect({k, b});
            painter.setPen(Qt::black);
            painter.setBrush(monochrome ? QColor(Qt::white) : QColor(192, 192, 192));
            painter.drawRect(square);
        }
        if (k + 1 < network_.layers.size()) {
            // The bias of the next layer: a circle marked "1" under this column.
            const QRect last = NeuronRect({k, static_cast<std::size_t>(n - 1)});
            const QRect circle(last.left() - 2, last.bottom() + 14, 18, 18);
            painter.setBrush(monochrome ? QColor(Qt::white) : QColor(Qt::yellow));
            painter.drawEllipse(circle);
            painter.drawText(circle, Qt::AlignCenter, QStringLiteral("1"));
            // Adding the circle to the outputs makes the next column connect to it like any
            // neuron. Two neurons followed by one thus give three lines, for two weights and a
            // bias.
            outputs.push_back(QPoint(circle.right(), circle.center().y()));
        }
        previous = std::move(outputs);
    }
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::black);
    // The last column adds no bias circle, so each output neuron gets exactly one arrow. Without
    // layers the arrows start at the inputs.
    for (const QPoint& from : previous) {
        const QPoint to = from + QPoint(30, 0);
        painter.drawLine(from, to);
        painter.drawPolygon(QPolygon({to + QPoint(2, 0), to + QPoint(-5, -3), to + QPoint(-5, 3)}));
    }
    // The brush is still solid black from the arrowheads and would fill the selection frames over
    // the neurons.
    painter.setBrush(Qt::NoBrush);
    if (selection_) {
        painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
        painter.drawRect(NeuronRect(*selection_).adjusted(-3, -3, 3, 3));
        const std::int32_t n = network_.layers[selection_->layer].neuronCount;
        const QRect first = NeuronRect({selection_->layer, 0});
        const QRect last = NeuronRect({selection_->layer, static_cast<std::size_t>(n - 1)});
        // The union of the first and last squares spans the whole column, so the outer frame marks
        // the layer and the inner one the neuron.
        painter.drawRect(first.united(last).adjusted(-7, -7, 7, 7));
    }
}

void NetworkPicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    Draw(painter, false);
}

void NetworkPicture::mousePressEvent(QMouseEvent* event) {
    // Emitted before the selection changes, so a slot on clicked() still sees the old one.
    emit clicked();
    const QPoint p = event->position().toPoint();
    // An empty result from NeuronAt clears the selection.
    Select(NeuronAt(network_, p.x(), p.y(), height()));
    // The base class leaves the event unhandled, so a right click travels on to the parent, by
    // which time the neuron under it is selected.
    if (event->button() == Qt::RightButton) QWidget::mousePressEvent(event);
}

void NetworkPicture::mouseDoubleClickEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    // Selects nothing itself, as the first press of the double click has already done so.
    if (NeuronAt(network_, p.x(), p.y(), height())) emit doubleClicked();
}

}  // namespace mivo

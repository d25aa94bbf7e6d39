// The picture of a network on the structure page: inputs, columns of neurons, biases, connections, and
// the selected neuron with its layer.
#pragma once

#include "neural/network_editing.h"

#include <QWidget>

#include <optional>

namespace mivo {

class NetworkPicture : public QWidget {
    Q_OBJECT
public:
    explicit NetworkPicture(const NeuralNetwork& network, QWidget* parent = nullptr);

    const std::optional<NeuronPlace>& selection() const { return selection_; }
    void Select(std::optional<NeuronPlace> place);
    // Sizes the picture for the network and the visible height, and repaints it.
    void Fit(int visibleHeight);
    // The square of a neuron in picture coordinates.
    QRect NeuronRect(NeuronPlace place) const;
    void Draw(QPainter& painter, bool monochrome) const;

signals:
    void selectionChanged();
    // A click anywhere, before the selection follows it.
    void clicked();
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    const NeuralNetwork& network_;
    std::optional<NeuronPlace> selection_;
    int visibleHeight_ = 0;
};

}  // namespace mivo

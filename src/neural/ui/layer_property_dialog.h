// TLayerPropertyDlg: the neuron count of a layer and its activation function, chosen among five pictures.
#pragma once

#include <QDialog>

#include <cstdint>

class QSpinBox;

namespace mivo {

class ActivationCells;

// The last choice of the dialog, the preset of the next new layer.
struct LayerChoice {
    std::int32_t neurons = 3;
    std::uint8_t function = 0;
};
LayerChoice& LastLayerChoice();

class TLayerPropertyDlg : public QDialog {
    Q_OBJECT
public:
    // `neuronsEditable` false for the output layer.
    TLayerPropertyDlg(const QString& title, LayerChoice preset, bool neuronsEditable, QWidget* parent = nullptr);

    LayerChoice Choice() const;
    // "OK" keeps the choice for the next time.
    void accept() override;

    QSpinBox* neuronEdit() const { return neurons_; }
    ActivationCells* functionCells() const { return cells_; }

private:
    QSpinBox* neurons_;
    ActivationCells* cells_;
};

// A row of five 40-pixel cells picturing the activation codes 0..4; a click chooses one.
class ActivationCells : public QWidget {
    Q_OBJECT
public:
    explicit ActivationCells(QWidget* parent = nullptr);
    int current() const { return current_; }
    void SetCurrent(int code);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int current_ = 0;
};

}  // namespace mivo

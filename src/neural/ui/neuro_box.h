// TNeuroBox "Нейросеть": the structure of a network block's network (layers, neurons, activations,
// weights), its file, and its training against a reference point of the schema.
#pragma once

#include "neural/ui/layer_property_dialog.h"

#include <QDialog>

#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QTabWidget;
class QTableWidget;

namespace mivo {

class NetworkPicture;
class Schema;
struct NeuralNetwork;
struct RunMonitor;

class TNeuroBox : public QDialog {
    Q_OBJECT
public:
    enum Page { kStructurePage, kTrainingPage };

    struct Choosers {
        // A file name for the title and filter (empty when cancelled).
        std::function<QString(QWidget* parent, const QString& title, bool save)> file;
        // The layer dialog: nothing when cancelled.
        std::function<std::optional<LayerChoice>(QWidget* parent, const QString& title, LayerChoice preset,
                                                 bool neuronsEditable)>
            layer;
        // Runs the training with a progress window; the default shows one that can cancel.
        std::function<void(QWidget* parent, const std::function<void(RunMonitor&)>& train)> progress;
        // The search's own settings ("Дополнительно >>"); the training page offers them only when given.
        std::function<void(QWidget* parent)> searchSettings;
    };

    // Works on `network` directly; `schema` is the one the block sits in, trained on.
    TNeuroBox(NeuralNetwork& network, Schema& schema, QWidget* parent = nullptr, Choosers choosers = {});

    NetworkPicture* picture() const { return picture_; }
    QTabWidget* pages() const { return pages_; }

    // The structure commands, on the selected neuron's layer.
    void AddLayer();
    void ChangeLayer();
    void DeleteLayer();
    void DeleteAllLayers();
    void EditWeights();
    // Stores the weight grid; false (and the grid kept on the row) when a value does not read.
    bool StoreWeights();
    QTableWidget* weightGrid() const { return weights_; }
    void CopyPicture();

    void Save();
    void Load();

    // Opens the training page; false, with the structure page kept, when the schema does not compile.
    bool OpenTraining();
    void Train();
    QLineEdit* minEdit() const { return min_; }
    QLineEdit* maxEdit() const { return max_; }
    QLineEdit* horizonEdit() const { return horizon_; }
    QLineEdit* stepEdit() const { return step_; }
    QComboBox* outputList() const { return outputPoint_; }
    QComboBox* referenceList() const { return referencePoint_; }
    QLabel* neuronTotal() const { return neurons_; }
    QLabel* weightTotal() const { return weightCount_; }

    void accept() override;

protected:
    // Enter in the weight grid stores it.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* BuildStructurePage();
    QWidget* BuildTrainingPage();
    void Changed();
    void UpdateButtons();

    NeuralNetwork& network_;
    Schema& schema_;
    Choosers choosers_;
    bool trainingPrepared_ = false;

    QTabWidget* pages_;
    QScrollArea* scroll_ = nullptr;
    NetworkPicture* picture_ = nullptr;
    QTableWidget* weights_ = nullptr;
    QPushButton* change_ = nullptr;
    QPushButton* delete_ = nullptr;
    QPushButton* weightButton_ = nullptr;
    QLineEdit* min_ = nullptr;
    QLineEdit* max_ = nullptr;
    QLineEdit* horizon_ = nullptr;
    QLineEdit* step_ = nullptr;
    QComboBox* outputPoint_ = nullptr;
    QComboBox* referencePoint_ = nullptr;
    QLabel* neurons_ = nullptr;
    QLabel* weightCount_ = nullptr;
};

}  // namespace mivo

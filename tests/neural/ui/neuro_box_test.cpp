// TNeuroBox offscreen: layers added, changed and removed on the selected neuron, the weight grid keeps a
// value that does not read, the network file goes out and back, and the layer dialog keeps its choice.
#include "neural/ui/neuro_box.h"

#include "model/schema.h"
#include "neural/neural_network.h"
#include "neural/ui/network_picture.h"
#include "support/accessible_names.h"
#include "support/scripted_user_interface.h"

#include <QApplication>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <deque>

namespace mivo {
namespace {

// Drives the network editor window through its public methods and checks the network it edits. The
// fixture owns that network, the schema and the scripted answers; the window works on the network
// directly, so changes are visible in the fixture at once. Functions passed to the window replace
// the file and layer dialogs, returning prepared values and recording what they were asked. A test
// therefore sets its answers before calling the action that needs them.
class NeuroBoxTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // QApplication keeps references to argc and argv for its whole life, so they are static
        // like the application itself. Being local statics, they are set up once.
        static int argc = 1;
        static char name[] = "neural_ui_tests";
        static char* argv[] = {name, nullptr};
        static QApplication app(argc, argv);
    }

    std::unique_ptr<TNeuroBox> Box() {
        TNeuroBox::Choosers choosers;
        // Serves both saving and loading: it records the title and returns the path currently in
        // the fixture.
        choosers.file = [this](QWidget*, const QString& title, bool) {
            titles.push_back(title);
            return file;
        };
        choosers.layer = [this](QWidget*, const QString& title, LayerChoice preset,
                                bool editable) -> std::optional<LayerChoice> {
            titles.push_back(title);
            editables.push_back(editable);
            presets.push_back(preset);
            // An empty queue acts as a cancelled dialog.
            if (layers.empty()) return std::nullopt;
            const LayerChoice next = layers.front();
            layers.pop_front();
            return next;
        };
        auto box = std::make_unique<TNeuroBox>(network, schema, nullptr, choosers);
        box->show();
        return box;
    }

    // Finds a button by its exact caption and returns null if there is none. The callers use the
    // result directly, so a caption changed in the window must change in the tests too.
    static QPushButton* ButtonOf(QWidget& box, const QString& text) {
        for (QPushButton* b : box.findChildren<QPushButton*>())
            if (b->text() == text) return b;
        return nullptr;
    }

    testing::ScriptedUserInterface ui;
    Schema schema;
    NeuralNetwork network = DefaultNetwork();
    QString file;
    std::deque<LayerChoice> layers;
    std::vector<QString> titles;
    std::vector<bool> editables;
    std::vector<LayerChoice> presets;
};

TEST_F(NeuroBoxTest, LayersFollowTheSelectedNeuron) {
    auto box = Box();
    EXPECT_FALSE(ButtonOf(*box, QStringLiteral("Изменить слой"))->isEnabled());
    // Places are layer first, then neuron. The output layer can be changed and its weights edited,
    // but not deleted.
    box->picture()->Select(NeuronPlace{1, 0});
    EXPECT_FALSE(ButtonOf(*box, QStringLiteral("Удалить слой"))->isEnabled());  // the output layer
    EXPECT_TRUE(ButtonOf(*box, QStringLiteral("Веса нейрона"))->isEnabled());

    layers = {{1, kSoftStep}};
    box->ChangeLayer();
    EXPECT_EQ(titles.back(), QStringLiteral("Слой 1"));
    // The output layer's neuron count is locked in the dialog, leaving only its function to
    // choose.
    EXPECT_FALSE(editables.back());
    EXPECT_EQ(network.layers[1].function, kSoftStep);

    box->picture()->Select(NeuronPlace{0, 1});
    layers = {{4, kSign}};
    box->ChangeLayer();
    // The dialog opens with the layer's present count, 2, before the answer 4 is applied.
    EXPECT_EQ(presets.back().neurons, 2);
    EXPECT_EQ(network.layers[0].neuronCount, 4);
    EXPECT_EQ(network.layers[0].function, kSign);
    // Going from 2 to 4 neurons gives the output layer four inputs, so its weights restart.
    EXPECT_EQ(network.layers[1].weights, (std::vector<double>{1, 1, 1, 1, 0}));

    layers = {{3, kThreshold}};
    box->AddLayer();
    EXPECT_EQ(titles.back(), QStringLiteral("Новый слой"));
    ASSERT_EQ(network.layers.size(), 3u);
    // The new layer lands before the output layer, which moves to index 2 with its function kept.
    EXPECT_EQ(network.layers[1].neuronCount, 3);
    EXPECT_EQ(network.layers[2].function, kSoftStep);

    box->picture()->Select(NeuronPlace{1, 2});
    box->DeleteLayer();
    EXPECT_EQ(network.layers.size(), 2u);
    // The selected neuron went with its layer, so the selection must not survive it.
    EXPECT_FALSE(box->picture()->selection());

    // The first answer declines and leaves both layers; the second agrees and leaves only the
    // output layer.
    ui.answers = {false, true};
    box->DeleteAllLayers();
    EXPECT_EQ(network.layers.size(), 2u);
    box->DeleteAllLayers();
    ASSERT_EQ(network.layers.size(), 1u);
    EXPECT_EQ(network.layers[0].function, kSoftStep);
    EXPECT_EQ(ui.questions, std::vector<std::string>(2, "Удалить все слой?"));
}

TEST_F(NeuroBoxTest, WeightGridKeepsARowThatDoesNotRead) {
    auto box = Box();
    box->picture()->Select(NeuronPlace{0, 1});
    box->EditWeights();
    QTableWidget* grid = box->weightGrid();
    ASSERT_TRUE(grid->isVisible());
    // The selected neuron's three input weights and its bias, which are values 4 to 7 of the
    // layer.
    ASSERT_EQ(grid->rowCount(), 4);
    EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), QStringLiteral("Нейрон 0:1"));
    EXPECT_EQ(grid->item(3, 0)->text(), QStringLiteral("0"));  // the layer's last value
    grid->item(0, 0)->setText(QStringLiteral("2.5"));
    grid->item(2, 0)->setText(QStringLiteral("x"));
    EXPECT_FALSE(box->StoreWeights());
    // Storing stops at the unreadable row and makes it current, so the user sees which value to
    // correct.
    EXPECT_EQ(grid->currentRow(), 2);
    EXPECT_EQ(ui.messages, std::vector<std::string>{"Неверный числовой формат!"});
    grid->item(2, 0)->setText(QStringLiteral("-1"));
    // Accepting stores the grid as well. Only the second row of the layer changes, to 2.5, 1, -1,
    // 0.
    box->accept();
    EXPECT_EQ(network.layers[0].weights, (std::vector<double>{1, 1, 1, 1, 2.5, 1, -1, 0}));
    EXPECT_FALSE(box->isVisible());
}

TEST_F(NeuroBoxTest, NetworkFileGoesOutAndBack) {
    QTemporaryDir folder;
    file = folder.filePath(QStringLiteral("net.nnw"));
    network.layers[0].weights[2] = 0.123456789012345;
    auto box = Box();
    box->Save();
    const NeuralNetwork saved = network;
    // Puts the default weights back in the network the window edits, so the value checked below
    // can only come from the file.
    network = DefaultNetwork();
    box->Load();
    EXPECT_EQ(network.layers.size(), saved.layers.size());
    EXPECT_DOUBLE_EQ(network.layers[0].weights[2], 0.123456789012345);
    EXPECT_EQ(titles,
              (std::vector<QString>{QStringLiteral("Сохранить нейросеть"), QStringLiteral("Загрузить нейросеть")}));

    QFile broken(file);
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("Mivo Neuro Netware Filf\r\n");
    broken.close();
    box->Load();
    // A failed load in the window leaves no layers, although LoadNetworkText by itself keeps the
    // previous network.
    EXPECT_TRUE(network.layers.empty());
    EXPECT_EQ(ui.messages, std::vector<std::string>{"Ошибка в загрузке файла!"});
}

TEST_F(NeuroBoxTest, TrainingNeedsACompilingSchema) {
    auto box = Box();
    EXPECT_FALSE(box->OpenTraining());  // an empty schema has no view points
    EXPECT_EQ(ui.analysisErrors.size(), 1u);
}

TEST_F(NeuroBoxTest, EveryControlCarriesItsCaption) {
    auto box = Box();
    box->picture()->Select(NeuronPlace{1, 0});
    TLayerPropertyDlg layer(QStringLiteral("Новый слой"), LastLayerChoice(), true);
    // The list type is spelled out because the two pointers have different types and none could be
    // deduced.
    for (QWidget* window : std::initializer_list<QWidget*>{box.get(), &layer}) {
        const QStringList unnamed = testing::UnnamedControls(*window);
        EXPECT_TRUE(unnamed.isEmpty()) << unnamed.join('\n').toStdString();
    }
}

TEST_F(NeuroBoxTest, LayerDialogKeepsItsChoice) {
    TLayerPropertyDlg dialog(QStringLiteral("Новый слой"), LastLayerChoice(), true);
    // The last choice is shared by the whole process and starts at 3 neurons. This holds as long
    // as no earlier test accepts a layer dialog; the others use the fixture's replacement.
    EXPECT_EQ(dialog.neuronEdit()->value(), 3);
    dialog.neuronEdit()->setValue(7);
    dialog.functionCells()->SetCurrent(kThreshold);
    dialog.accept();
    // Accepting writes the choice back, so the next new layer would start from 7 neurons and the
    // threshold.
    EXPECT_EQ(LastLayerChoice().neurons, 7);
    EXPECT_EQ(LastLayerChoice().function, kThreshold);
    TLayerPropertyDlg output(QStringLiteral("Слой 1"), {1, kLinear}, false);
    EXPECT_FALSE(output.neuronEdit()->isEnabled());
    output.grab().save(QStringLiteral("/tmp/layer-dialog.png"));
}

}  // namespace
}  // namespace mivo

// The network editor's structure changes, its picture's geometry and the question before a long probe.
#include "neural/network_editing.h"
#include "neural/network_training.h"

#include <gtest/gtest.h>

namespace mivo {
namespace {

// Structure edits, picture geometry and the probe's cost estimate are checked on plain values,
// without a window. The edits must leave each layer's weights matching the layer before it, so
// changing one layer resets the weights of the next. The geometry tests turn a neuron into a
// position and back again.
TEST(NetworkEditing, HiddenLayerGoesBeforeTheOutputLayerWhichStartsAfresh) {
    NeuralNetwork network = DefaultNetwork();
    network.layers[1].function = kSoftStep;
    network.layers[1].weights = {5, 6, 7};
    ASSERT_TRUE(InsertHiddenLayer(network, 4, kThreshold));
    ASSERT_EQ(network.layers.size(), 3u);
    EXPECT_EQ(network.layers[1].neuronCount, 4);
    EXPECT_EQ(network.layers[1].function, kThreshold);
    // Each of the 4 neurons has a row of 2 input weights and a bias.
    EXPECT_EQ(network.layers[1].weights.size(), 4u * 3);
    EXPECT_EQ(network.layers[2].neuronCount, 1);
    EXPECT_EQ(network.layers[2].function, kSoftStep);
    // The old weights 5, 6, 7 fitted two inputs. With four, the layer restarts at ones with a
    // final 0, while its function stays.
    EXPECT_EQ(network.layers[2].weights, (std::vector<double>{1, 1, 1, 1, 0}));
    EXPECT_TRUE(IsComplete(network));
    EXPECT_FALSE(InsertHiddenLayer(network, 1001, kLinear));
    EXPECT_EQ(network.layers.size(), 3u);

    KeepOnlyOutputLayer(network);
    ASSERT_EQ(network.layers.size(), 1u);
    EXPECT_EQ(network.layers[0].function, kSoftStep);
    // The remaining layer now reads the three network inputs directly, hence 3 weights and a bias.
    EXPECT_EQ(network.layers[0].weights, (std::vector<double>{1, 1, 1, 0}));
}

TEST(NetworkEditing, PictureFindsTheNeuronUnderThePointer) {
    const NeuralNetwork network = DefaultNetwork();  // columns of 2 and 1 neurons
    const int height = PictureHeight(network, 100);
    // The taller column has 2 neurons, giving 78 + 74 = 152, which exceeds the requested 100.
    // Below, 400 is larger and wins.
    EXPECT_EQ(height, 26 * 3 + 74);
    EXPECT_EQ(PictureHeight(network, 400), 400);
    EXPECT_EQ(LayerX(1), 202);
    const int top = NeuronTop(2, 1, height);
    const auto hit = NeuronAt(network, LayerX(0) + 14, top + 14, height);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->layer, 0u);
    EXPECT_EQ(hit->neuron, 1u);
    EXPECT_FALSE(NeuronAt(network, LayerX(0) + 15, top, height));
    EXPECT_FALSE(NeuronAt(network, LayerX(1), NeuronTop(1, 0, height) - 1, height));
    EXPECT_EQ(NeuronTop(2, 1, height) - NeuronTop(2, 0, height), 26);
}

TEST(NetworkEditing, ALongProbeIsAskedFor) {
    OptimisationSettings settings;
    settings.method = kUniformProbe;
    settings.method = kCoordinateDescent;
    EXPECT_EQ(ProbeCostQuestion(settings, 500), "");
    settings.method = kUniformProbe;
    // 5^8 x 3 stays below the asking limit.
    EXPECT_EQ(ProbeCostQuestion(settings, 8), "");  // 1 171 875 runs
    EXPECT_EQ(ProbeCostQuestion(settings, 9),       // 5^9 x 3
              "Метод зондирования на сети из 9 весов потребует 5859375 прогонов схемы. Начать обучение?");
    // 5^1001 exceeds the range of a double, so the text gives a bound instead of a count.
    EXPECT_NE(ProbeCostQuestion(settings, 1001).find("более"), std::string::npos);
}

}  // namespace
}  // namespace mivo

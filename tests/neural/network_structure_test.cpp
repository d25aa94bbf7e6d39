// The network's arithmetic and structure: the default network's known output, the activation table,
// and the weights that adding, resizing and deleting layers leave.
#include "neural/neural_network.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace mivo {
namespace {

// Runs the forward pass and the layer operations on small networks whose results can be worked out
// by hand. A layer stores one row per neuron, its input weights followed by a bias, so its size
// depends on the layer before it. Adding, resizing and deleting must keep these sizes in step, and
// the tests read weights and outputs directly to see that they do.
double Forward(NeuralNetwork& network, std::array<double, 3> inputs) {
    // A value no test expects, so a pass that fails to write its output shows up.
    double output = -99.0;
    ForwardPass(network, inputs, std::span<double>(&output, 1));
    return output;
}

TEST(NeuralNetwork, DefaultNetworkGivesSevenSixthsForOneOnTheFirstInput) {
    NeuralNetwork network = DefaultNetwork();
    ASSERT_EQ(network.layers.size(), 2u);
    // Two rows of three input weights and a bias. Only the layer's last value is 0, so the biases
    // are 1 and 0 and the two neurons differ.
    EXPECT_EQ(network.layers[0].weights, (std::vector<double>{1, 1, 1, 1, 1, 1, 1, 0}));
    EXPECT_EQ(network.layers[1].weights, (std::vector<double>{1, 1, 0}));
    // Hidden sums 2 and 1 give 2/3 and 1/2; the linear output adds them.
    EXPECT_DOUBLE_EQ(Forward(network, {1, 0, 0}), 7.0 / 6.0);
    EXPECT_DOUBLE_EQ(network.layers[0].outputs[0], 2.0 / 3.0);
    EXPECT_DOUBLE_EQ(network.layers[0].outputs[1], 0.5);
    // All zero: sums 1 and 0.
    EXPECT_DOUBLE_EQ(Forward(network, {0, 0, 0}), 0.5);
}

TEST(NeuralNetwork, ActivationTable) {
    // The soft sign is s / (1 + |s|), so -3 gives -3/4; the soft step maps it to (1 + that) / 2,
    // so -1 gives 0.25. At exactly 0 the sign gives -1 and the threshold 0. Codes 7 and 255 have
    // no function of their own and pass s through.
    const struct {
        std::uint8_t code;
        double s, expected;
    } cases[] = {
        {kSoftSign, 1, 0.5}, {kSoftSign, -3, -0.75}, {kSoftSign, 0, 0},     {kSoftStep, 1, 0.75}, {kSoftStep, -1, 0.25},
        {kSoftStep, 0, 0.5}, {kSign, 0.1, 1},        {kSign, 0, -1},        {kSign, -2, -1},      {kThreshold, 0.1, 1},
        {kThreshold, 0, 0},  {kThreshold, -5, 0},    {kLinear, -2.5, -2.5}, {7, 3.25, 3.25},      {255, -1, -1},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(Activate(c.code, c.s), c.expected) << "code " << int(c.code) << ", s " << c.s;
}

TEST(NeuralNetwork, ResizingAHiddenLayerReinitialisesTheOutputLayer) {
    NeuralNetwork network = DefaultNetwork();
    network.layers[1].weights = {3, 4, 5};
    ASSERT_TRUE(ResizeLayer(network, 0, 4));
    // 4 neurons x (3 inputs + bias).
    EXPECT_EQ(network.layers[0].weights.size(), 16u);
    EXPECT_EQ(network.layers[0].weights.back(), 0.0);
    EXPECT_EQ(network.layers[1].weights, (std::vector<double>{1, 1, 1, 1, 0}));
    EXPECT_EQ(network.layers[1].neuronCount, 1);
    EXPECT_TRUE(IsComplete(network));
    // The same count changes nothing.
    network.layers[1].weights = {2, 2, 2, 2, 2};
    // The weights of 2 would turn back into ones if an unchanged count still reset the next layer.
    ASSERT_TRUE(ResizeLayer(network, 0, 4));
    EXPECT_EQ(network.layers[1].weights, (std::vector<double>{2, 2, 2, 2, 2}));
}

TEST(NeuralNetwork, CountsOutsideTheLimitsAreRefusedAndChangeNothing) {
    NeuralNetwork network = DefaultNetwork();
    EXPECT_FALSE(AddLayer(network, 0, kLinear));
    EXPECT_FALSE(AddLayer(network, kMaxNeurons + 1, kLinear));
    EXPECT_FALSE(ResizeLayer(network, 0, -1));
    EXPECT_FALSE(ResizeLayer(network, 5, 2));
    EXPECT_FALSE(DeleteLayer(network, 2));
    EXPECT_EQ(network.layers.size(), 2u);
    EXPECT_TRUE(AddLayer(network, kMaxNeurons, kLinear));
    // The new layer reads the single output of layer 1, so each neuron has one weight and a bias.
    EXPECT_EQ(network.layers[2].weights.size(), static_cast<std::size_t>(kMaxNeurons) * 2);
}

TEST(NeuralNetwork, DeletingALayerReinitialisesTheNextForItsNewInputs) {
    NeuralNetwork network;
    ASSERT_TRUE(AddLayer(network, 2, kSoftSign));
    ASSERT_TRUE(AddLayer(network, 5, kSoftStep));
    ASSERT_TRUE(AddLayer(network, 1, kLinear));
    ASSERT_TRUE(DeleteLayer(network, 1));
    ASSERT_EQ(network.layers.size(), 2u);
    // The last layer had five inputs and now has two, so its six weights shrink to three.
    EXPECT_EQ(network.layers[1].weights, (std::vector<double>{1, 1, 0}));
    EXPECT_EQ(NeuronTotal(network), 3);
    // 2 x 4 for the first layer plus 3 for the last.
    EXPECT_EQ(WeightTotal(network), 11u);
    // Deleting the last layer touches nothing else.
    network.layers[0].weights[0] = 9;
    ASSERT_TRUE(DeleteLayer(network, 1));
    EXPECT_EQ(network.layers[0].weights[0], 9);
}

TEST(NeuralNetwork, ANetworkWithoutLayersOrWithShortWeightsReadsNothingPastThem) {
    NeuralNetwork empty;
    // With no layers the output is still written, as 0.
    EXPECT_EQ(Forward(empty, {1, 2, 3}), 0.0);
    NeuralNetwork damaged = DefaultNetwork();
    damaged.layers[0].weights.resize(5);  // the second neuron's row is missing
    EXPECT_FALSE(IsComplete(damaged));
    // The first neuron's row is whole and gives 2/3. The second has one of its four weights left
    // and counts as 0.
    EXPECT_DOUBLE_EQ(Forward(damaged, {1, 0, 0}), 2.0 / 3.0 + 0.0);
}

TEST(NeuralNetwork, RunStorageExistsOnlyBetweenBeginAndEnd) {
    NeuralNetwork network = DefaultNetwork();
    BeginRun(network);
    // Outputs are sized by BeginRun and released by EndRun.
    EXPECT_EQ(network.layers[0].outputs.size(), 2u);
    EndRun(network);
    EXPECT_TRUE(network.layers[0].outputs.empty());
    EXPECT_DOUBLE_EQ(Forward(network, {1, 0, 0}), 7.0 / 6.0);  // sized on demand outside a run
}

}  // namespace
}  // namespace mivo

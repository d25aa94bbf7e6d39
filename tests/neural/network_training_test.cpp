// Training through the optimiser: a network block learns to follow a reference, the start weights that
// would keep neurons alike are spread, and settings that cannot train are refused.
#include "neural/network_training.h"
#include "blocks/block_library.h"
#include "blocks/neural_net_block.h"
#include "model/compiler.h"
#include "model/run.h"
#include "model/schema.h"
#include "optimisation/optimisation_state.h"
#include "support/schema_drawing.h"

#include <gtest/gtest.h>

#include <set>

namespace mivo {
namespace {

class NetworkTraining : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InstallBlockLibrary(); }
    void SetUp() override {
        optItems.fill({});
        optimisationSettings = {};
        // The network fed with 1 from its left at A; the reference 0.5 at B.
        schema_ = testing::DrawSchema(
            "0 lR 102 lR\n"
            ". .  .   .\n"
            "0 lR .   .");
        testing::MarkPoint(*schema_, 0, 3, 0);
        testing::MarkPoint(*schema_, 1, 1, 2);
        dynamic_cast<ParamBlock&>(*schema_->At(0, 2)).params[0] = 0.5;
        schema_->step = 0.01;
        schema_->autoStep = 0;
        ASSERT_FALSE(CompileForRun(*schema_));
    }
    NeuralNetBlock& Block() { return dynamic_cast<NeuralNetBlock&>(*schema_->At(2, 0)); }

    std::unique_ptr<Schema> schema_;
};

TEST_F(NetworkTraining, NetworkLearnsAConstantReference) {
    TrainingSettings settings;
    settings.horizon = 1.0;
    settings.outputPoint = 0;
    settings.referencePoint = 1;
    RunMonitor monitor;
    NeuralNetwork* networks[] = {&Block().network};
    const TrainingOutcome outcome = TrainNetworks(*schema_, networks, settings, monitor);
    ASSERT_TRUE(outcome.refusal.empty()) << outcome.refusal;
    ASSERT_TRUE(outcome.run.found);
    // The default coordinate descent stops in network mode once a pass is below its epsilon 1e-4.
    EXPECT_LT(outcome.run.criterion, 1e-4);
    EXPECT_EQ(networkMode, 0);
    EXPECT_EQ(optimisationSettings.criterion, 0);
    EXPECT_EQ(optItemCount, 11);
    for (int k = 0; k < optItemCount; ++k) EXPECT_EQ(optItems[static_cast<std::size_t>(k)].rangeType, kLinearRange);

    ResetAll(*schema_);
    TickAll(*schema_);
    StopAll(*schema_);
    EXPECT_NEAR(Block().output, 0.5, 0.01);
}

TEST_F(NetworkTraining, SettingsThatCannotTrainAreRefusedBeforeAnyWeightChanges) {
    auto with = [](auto change) {
        TrainingSettings s;
        change(s);
        return s;
    };
    const struct {
        const char* what;
        TrainingSettings settings;
        const char* message;
    } cases[] = {
        {"equal points", with([](TrainingSettings& s) { s.referencePoint = 0; }),
         "Точка выхода не должна совпадать с точкой эталоного сигнала."},
        {"max not above min", with([](TrainingSettings& s) { s.maxWeight = s.minWeight; }),
         "Недопустимое значение параметра!"},
        {"horizon too short", with([](TrainingSettings& s) { s.horizon = 1e-9; }), "Недопустимое значение параметра!"},
        {"unmarked reference", with([](TrainingSettings& s) { s.referencePoint = 5; }),
         "Точки выхода и эталона нейросети не отмечены на схеме!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RunMonitor monitor;
        NeuralNetwork* networks[] = {&Block().network};
        const TrainingOutcome outcome = TrainNetworks(*schema_, networks, c.settings, monitor);
        EXPECT_EQ(outcome.refusal, c.message);
        EXPECT_EQ(Block().network.layers[1].weights, (std::vector<double>{1, 1, 0}));
        EXPECT_EQ(networkMode, 0);
    }
    // More weights than the optimiser's table holds.
    ResizeLayer(Block().network, 0, 300);  // 300 x 4 + 301 weights
    NeuralNetwork* networks[] = {&Block().network};
    RunMonitor monitor;
    EXPECT_FALSE(TrainNetworks(*schema_, networks, TrainingSettings{}, monitor).refusal.empty());
}

TEST(StartWeights, NeuronsWithEqualWeightsAreSpreadInsideTheRange) {
    NeuralNetwork network;
    AddLayer(network, 3, kSoftSign);  // the first two rows are equal
    AddLayer(network, 1, kLinear);
    const std::vector<double> output = network.layers[1].weights;
    SeparateStartWeights(network, -0.5, 10);
    const std::vector<double>& w = network.layers[0].weights;
    std::set<std::vector<double>> rows;
    for (std::size_t b = 0; b < 3; ++b) rows.emplace(w.begin() + 4 * b, w.begin() + 4 * (b + 1));
    EXPECT_EQ(rows.size(), 3u);
    for (double x : w) {
        EXPECT_GE(x, -0.5);
        EXPECT_LE(x, 1.0);
    }
    EXPECT_EQ(network.layers[1].weights, output);  // one neuron has no twin
    // The same start every time.
    NeuralNetwork again;
    AddLayer(again, 3, kSoftSign);
    AddLayer(again, 1, kLinear);
    SeparateStartWeights(again, -0.5, 10);
    EXPECT_EQ(again.layers[0].weights, w);
    // The default network's neurons differ in their biases and keep their weights.
    NeuralNetwork standard = DefaultNetwork();
    SeparateStartWeights(standard, -10, 10);
    EXPECT_EQ(standard.layers[0].weights, DefaultNetwork().layers[0].weights);
}

}  // namespace
}  // namespace mivo

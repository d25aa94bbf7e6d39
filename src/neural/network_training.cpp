// Filling the optimiser's table with network weights and running it in its network mode.
#include "neural/network_training.h"

#include "model/run_state.h"
#include "optimisation/criterion.h"
#include "optimisation/optimisation_state.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <vector>

namespace mivo {
namespace {

constexpr double kSmallestHorizon = 1e-8;

// Cuts the weights into one row per neuron, bias included, and puts the rows in a set; the first
// insertion that fails means two neurons are identical. Weights that do not divide evenly into
// rows are not compared.
bool HasEqualNeurons(const NeuronLayer& layer) {
    const auto neurons = static_cast<std::size_t>(layer.neuronCount);
    if (neurons < 2 || layer.weights.size() % neurons != 0) return false;
    const std::size_t row = layer.weights.size() / neurons;
    std::set<std::vector<double>> rows;
    for (std::size_t b = 0; b < neurons; ++b) {
        const auto first = layer.weights.begin() + static_cast<std::ptrdiff_t>(b * row);
        if (!rows.emplace(first, first + static_cast<std::ptrdiff_t>(row)).second) return true;
    }
    return false;
}

}  // namespace

std::string CheckTraining(const TrainingSettings& settings, std::size_t weightCount) {
    // The conditions are stated positively and then negated so that NaN, which fails every
    // comparison, is refused too. The difference is tested as well because two finite limits can
    // overflow it: -1e308 and 1e308 are 2e308 apart, which is infinite.
    if (!(std::isfinite(settings.minWeight) && std::isfinite(settings.maxWeight) &&
          settings.maxWeight > settings.minWeight && std::isfinite(settings.maxWeight - settings.minWeight)))
        return "Недопустимое значение параметра!";
    if (!(settings.horizon >= kSmallestHorizon && std::isfinite(settings.horizon)))
        return "Недопустимое значение параметра!";
    if (settings.outputPoint == settings.referencePoint)
        return "Точка выхода не должна совпадать с точкой эталоного сигнала.";
    if (weightCount == 0) return "Нейросеть на схеме не найдена!";
    // TrainNetworks fills `optItems` without a bounds check of its own and relies on this limit.
    if (weightCount > static_cast<std::size_t>(kOptItemCapacity))
        return "В нейросети больше " + std::to_string(kOptItemCapacity) + " весов: такую сеть обучить нельзя.";
    return {};
}

std::string ProbeCostQuestion(const OptimisationSettings& settings, std::size_t weightCount) {
    if (settings.method != kUniformProbe) return {};
    // The cap keeps the count within an int for the cast. With the usual grid, 8 weights need 5^8
    // x 3 = 1171875 runs and raise no question, while 9 need 5859375 and do.
    const double runs = EstimateEvaluations(settings, static_cast<int>(std::min<std::size_t>(weightCount, 100000)));
    if (runs <= kProbeRunsToAsk) return {};
    // Beyond the range of long long the conversion would be undefined, so huge or infinite
    // estimates are shown as text instead.
    const std::string count = std::isfinite(runs) && runs < 1e18
                                  ? std::to_string(static_cast<long long>(std::nearbyint(runs)))
                                  : "более 1E18";
    return "Метод зондирования на сети из " + std::to_string(weightCount) + " весов потребует " + count +
           " прогонов схемы. Начать обучение?";
}

void SeparateStartWeights(NeuralNetwork& network, double lower, double upper) {
    // Cuts the range to [-1, 1]. A range that lies outside it, such as [2, 5], gives a = 2 and b =
    // 1, and the whole range is used instead.
    double a = std::max(lower, -1.0), b = std::min(upper, 1.0);
    if (!(a < b)) a = lower, b = upper;
    std::uint32_t seed = 1;  // the program's generator formula, on a private seed
    for (NeuronLayer& layer : network.layers) {
        // Layers whose neurons already differ keep their weights, so earlier training is
        // continued. A fresh layer of two neurons differs through its last bias; one of three has
        // two equal neurons and is spread.
        if (!HasEqualNeurons(layer)) continue;
        for (double& w : layer.weights) {
            // Unsigned arithmetic wraps at 2^32, which the sequence depends on. The first step
            // gives 134775814, a fraction of about 0.0314, so the first weight in [-1, 1] is about
            // -0.937.
            seed = seed * 134775813u + 1u;
            w = a + (b - a) * (seed / 4294967296.0);
        }
    }
}

TrainingOutcome TrainNetworks(Schema& schema, std::span<NeuralNetwork* const> networks,
                              const TrainingSettings& settings, RunMonitor& monitor) {
    TrainingOutcome outcome;
    std::size_t weightCount = 0;
    // The total spans all networks because they share one optimiser table.
    for (const NeuralNetwork* network : networks) weightCount += WeightTotal(*network);
    outcome.refusal = CheckTraining(settings, weightCount);
    if (!outcome.refusal.empty()) return outcome;

    // Weights may need either sign, so the search is linear over the whole range.
    std::size_t k = 0;
    // The table keeps pointers into the weight vectors, so no layer may be added, resized or
    // removed until the run ends. The steps below change weights only in place.
    for (NeuralNetwork* network : networks)
        for (NeuronLayer& layer : network->layers)
            for (double& w : layer.weights) optItems[k++] = {kLinearRange, &w, settings.minWeight, settings.maxWeight};
    optItemCount = static_cast<std::int32_t>(k);
    optimisationSettings.criterion = kSquaredError;
    netOutputPoint = settings.outputPoint;
    netReferencePoint = settings.referencePoint;
    endTime = settings.horizon;
    trainingSettings = settings;

    // The mode is set before CheckRun so that the check and the run see the same state, and both
    // outcomes reach the reset below.
    networkMode = 1;
    outcome.refusal = CheckRun(schema);
    if (outcome.refusal.empty()) {
        // Start weights are changed only once CheckRun has accepted the schema, so a refusal
        // leaves the weights as they were.
        for (NeuralNetwork* network : networks) {
            SeparateStartWeights(*network, settings.minWeight, settings.maxWeight);
            // The search never moves a weight it does not improve, so each must start inside the range.
            for (NeuronLayer& layer : network->layers)
                for (double& w : layer.weights) w = std::clamp(w, settings.minWeight, settings.maxWeight);
        }
        outcome.run = RunOptimisation(schema, monitor);
    }
    networkMode = 0;
    return outcome;
}

}  // namespace mivo

// Training networks through the optimiser: every weight and bias becomes an optimised parameter on a
// linear range, and the criterion is the squared difference of a reference point and an output point.
#pragma once

#include "neural/neural_network.h"
#include "optimisation/optimisation_run.h"
#include "optimisation/optimisation_settings.h"

#include <span>
#include <string>

namespace mivo {

class Schema;

struct TrainingSettings {
    double minWeight = -10.0;         // settings "OptNet" / "MinWeight"
    double maxWeight = 10.0;          // "OptNet" / "MaxWeight"
    double horizon = 10.0;            // seconds
    std::int32_t outputPoint = 0;     // letter index of the network's (or its plant's) output point
    std::int32_t referencePoint = 1;  // letter index of the reference signal
};

// The last choices of a training, kept for the next one.
inline TrainingSettings trainingSettings;

// Why the settings cannot train, in the words shown to the user; empty when they can.
std::string CheckTraining(const TrainingSettings& settings, std::size_t weightCount);

// Neurons of a layer whose weights are all equal would receive equal corrections for ever. Every layer in
// which two neurons have the same weights and bias gets spread start values instead: a fixed sequence
// in [-1, 1] (within [lower, upper]), the same for every training so that results repeat.
void SeparateStartWeights(NeuralNetwork& network, double lower, double upper);

// Runs of the probe above which training asks before it starts.
inline constexpr double kProbeRunsToAsk = 5e6;
// The question to ask before training `weightCount` weights with `settings`, when the method is the
// probe and its runs (5^n x 3 with the usual grid) exceed kProbeRunsToAsk; empty otherwise.
std::string ProbeCostQuestion(const OptimisationSettings& settings, std::size_t weightCount);

struct TrainingOutcome {
    std::string refusal;  // why training did not start; nothing was changed when it is set
    OptimisationOutcome run;
};

// Trains every weight of `networks` (in their order, layer by layer) over `settings.horizon` with the
// schema's step. The schema must be compiled with its step chosen. Sets criterion 0 for good, and
// `networkMode` only while the optimiser runs. The weights keep the point the search leaves.
TrainingOutcome TrainNetworks(Schema& schema, std::span<NeuralNetwork* const> networks,
                              const TrainingSettings& settings, RunMonitor& monitor);

}  // namespace mivo

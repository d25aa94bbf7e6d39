// Sample projects of the fuzzy controller, the PWM modulator and a trained neural network.
#pragma once

#include "model/schema.h"

#include <memory>

namespace mivo::examples {

std::unique_ptr<Schema> FuzzyFirstOrderLoop(double& pageLength);
std::unique_ptr<Schema> PwmLoop(double& pageLength);
std::unique_ptr<Schema> TrainedNeuralController(double& pageLength);

}  // namespace mivo::examples

// The rules by which a run's horizon, step and initial gradient step are accepted, and the automatic step.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace mivo {

class Schema;

inline constexpr double kSmallestTime = 1e-10;

// Empty when acceptable, else the message to show.
std::string CheckHorizon(double horizon);
// The step must lie in [1e-10, horizon].
std::string CheckStep(double step, double horizon);

// The initial gradient step as typed, with its fixed "%": every character that is neither a digit nor "."
// is dropped and the rest read; empty when it cannot be read or lies outside [1e-5, 95] per cent.
std::optional<double> ReadInitialStepText(std::string_view text);
// The text the edit shows for a step, the number followed by "%".
std::string InitialStepText(double percent);

// The smallest MaxStep of the schema's blocks with every optimised parameter at its lower bound (where
// the fastest dynamics usually lie); the parameters get their values back.
double AutoOptimisationStep(const Schema& schema);

}  // namespace mivo

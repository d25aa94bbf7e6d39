// The program-wide data of parameter optimisation: the table of optimised parameters, the settings and
// the state of the run under way.
#pragma once

#include "optimisation/opt_item.h"
#include "optimisation/optimisation_settings.h"

#include <array>
#include <cstdint>

namespace mivo {

inline constexpr int kOptItemCapacity = 1001;

// Entries 0 .. optItemCount - 1 take part in a run. Whoever fills the table rewrites the targets in its
// own listing order; ranges stay with their positions for the whole program run.
inline std::array<OptItem, kOptItemCapacity> optItems{};
inline std::int32_t optItemCount = 0;

inline OptimisationSettings optimisationSettings;

// Letter index (0 = A) of the view point whose signal is the error.
inline std::int32_t errorPoint = 0;
// While a network trains: the error is the reference point's signal less the output point's.
inline std::uint8_t networkMode = 0;
inline std::int32_t netOutputPoint = 0;
inline std::int32_t netReferencePoint = 0;

// Set by the progress display's cancel; seen after the next progress report.
inline std::uint8_t cancelRequested = 0;
inline std::int32_t evaluationCount = 0;
inline double runStartTicks = 0.0;  // milliseconds

}  // namespace mivo

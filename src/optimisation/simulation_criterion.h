// The criterion measured by simulating the compiled schema from t = 0 over the horizon.
#pragma once

#include "model/held_macro_copies.h"

#include "model/progress.h"
#include "model/tick_program.h"
#include "optimisation/criterion.h"
#include "optimisation/optimisation_settings.h"
#include "optimisation/progress_estimate.h"

#include <memory>
#include <vector>

namespace mivo {

class Block;
class Schema;

// Steps between two progress reports inside an evaluation.
inline constexpr int kStepsPerOptimisationProgress = 501;
// An error larger than this means the run diverges.
inline constexpr double kDivergenceLimit = 1e8;

// What a run reports to its display: every 501 steps and at the end of every evaluation the estimate is
// brought up to date and `progress` is called with the percentage done; false cancels the run.
struct RunMonitor {
    Progress progress;
    MillisecondClock clock = SteadyMilliseconds;
    ProgressEstimate estimate;
};

// The error signal: `signal`'s output, less `subtrahend`'s when there is one.
struct ErrorSignal {
    const Block* signal = nullptr;
    const Block* subtrahend = nullptr;
};

class SimulationCriterion final : public Criterion {
public:
    // The schema must be compiled with its step chosen; `estimatedEvaluations` sizes the progress gauge.
    SimulationCriterion(Schema& schema, const OptimisationSettings& settings, ErrorSignal error, double horizon,
                        double estimatedEvaluations, RunMonitor& monitor);

    // Resets every block, runs while t < horizon summing the criterion, and stops every block. A run whose
    // error exceeds 1e8, that raises an arithmetic fault or whose sum is not finite gives 1e30.
    // Counts `evaluationCount`; a cancel seen at a progress report sets `cancelRequested` and ends it.
    double Evaluate() override;
    bool Cancelled() const override;

private:
    void ReportProgress(double tau);

    Schema& schema_;
    std::vector<Block*> order_;  // the evaluation list as an array
    int criterion_;
    double wy_ = 0.0, wdy_ = 0.0, wd2y_ = 0.0;
    ErrorSignal error_;
    double horizon_;
    double dt_;
    double estimatedEvaluations_;
    RunMonitor& monitor_;
    HeldMacroCopies macroCopies_;           // the body copies this list runs through
    std::unique_ptr<TickProgram> program_;  // `order_` lowered once
};

}  // namespace mivo

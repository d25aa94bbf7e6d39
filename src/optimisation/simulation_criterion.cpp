// One criterion evaluation: reset, tick to the horizon summing the weighted squared error, stop.
#include "optimisation/simulation_criterion.h"

#include "model/part.h"
#include "model/run.h"
#include "model/run_state.h"
#include "model/schema.h"
#include "optimisation/optimisation_state.h"

#include <cmath>
#include <cstdint>

namespace mivo {

SimulationCriterion::SimulationCriterion(Schema& schema, const OptimisationSettings& settings, ErrorSignal error,
                                         double horizon, double estimatedEvaluations, RunMonitor& monitor)
    : schema_(schema),
      criterion_(settings.criterion),
      error_(error),
      horizon_(horizon),
      dt_(schema.step),
      estimatedEvaluations_(estimatedEvaluations),
      monitor_(monitor),
      macroCopies_(schema) {
    for (Block* b = schema.head; b; b = b->next) order_.push_back(b);
    program_ = LowerTickProgram(order_, Lowering::Flat);
    if (criterion_ == kWithFirstDerivative) {
        wy_ = settings.weights1[0];
        wdy_ = settings.weights1[1];
    } else if (criterion_ == kWithSecondDerivative) {
        wy_ = settings.weights2[0];
        wdy_ = settings.weights2[1];
        wd2y_ = settings.weights2[2];
    }
}

bool SimulationCriterion::Cancelled() const { return cancelRequested != 0; }

void SimulationCriterion::ReportProgress(double tau) {
    const double total = estimatedEvaluations_ * horizon_;
    const double done = evaluationCount * horizon_ + tau;
    monitor_.estimate.Update(total, done, monitor_.clock() - runStartTicks);
    if (monitor_.progress && !monitor_.progress(monitor_.estimate.percent())) cancelRequested = 1;
    // The display may have run other code that shares the run state, or let another study compile the
    // schema and rewire its macro blocks.
    timeStep = dt_;
    modelTime = tau;
    macroCopies_.Rebind();
    program_->Refresh(dt_);
}

double SimulationCriterion::Evaluate() {
    monitor_.estimate.BeginEvaluation();
    // Its own list, not the schema's: another study may have compiled the schema since.
    macroCopies_.Rebind();
    modelTime = 0.0;
    timeStep = dt_;
    for (Block* block : order_) block->Reset();
    program_->Refresh(dt_);  // the parameters under study have changed since the last evaluation
    ClearArithmeticFaults();

    const double dt = dt_;
    double J = 0.0, e1 = 0.0, e2 = 0.0, tau = 0.0;
    bool failed = false;
    // The time of step j is j * dt, so rounding never adds or drops a step; the slack absorbs the last
    // bit of j * dt.
    const double last = horizon_ - dt * 1e-6;
    std::int64_t j = 0;
    int sinceProgress = 0;
    while (tau < last) {
        timeStep = dt;
        modelTime = tau;
        program_->Tick();
        const double e = error_.subtrahend ? error_.signal->output - error_.subtrahend->output : error_.signal->output;
        if (!(std::fabs(e) <= kDivergenceLimit)) {  // NaN diverges too
            failed = true;
            break;
        }
        switch (criterion_) {
        case kSquaredError: J += e * e * dt; break;
        case kWithFirstDerivative: {
            const double g = wy_ * std::fabs(e) + wdy_ * std::fabs((e - e1) / dt);
            J += g * g * dt;
            break;
        }
        default: {
            const double g = wy_ * std::fabs(e) + wdy_ * std::fabs((e - e1) / dt) + wd2y_ * std::fabs((e1 - e2) / dt);
            J += g * g * dt;
            break;
        }
        }
        e2 = e1;
        e1 = e;
        tau = static_cast<double>(++j) * dt;
        if (++sinceProgress == kStepsPerOptimisationProgress) {
            sinceProgress = 0;
            // The fault flags are sticky: testing them here and at the end catches any fault of the steps
            // between, before the display runs code of its own.
            if (ArithmeticFaultRaised()) {
                failed = true;
                break;
            }
            ReportProgress(tau);
            ClearArithmeticFaults();
            if (cancelRequested) break;
        }
    }
    if (ArithmeticFaultRaised()) failed = true;
    for (Block* block : order_) block->Stop();
    ClearArithmeticFaults();
    ReportProgress(tau);
    if (evaluationCount < INT32_MAX) ++evaluationCount;
    if (failed || !(J < kFailedCriterion)) return kFailedCriterion;  // also NaN and infinity
    return J;
}

}  // namespace mivo

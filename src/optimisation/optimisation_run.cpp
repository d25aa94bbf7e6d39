// The checks before a run, the method dispatch and the criterion at the point the method leaves.
#include "optimisation/optimisation_run.h"

#include "model/part.h"
#include "model/run_state.h"
#include "model/schema.h"
#include "model/view_point.h"
#include "optimisation/marked_parameters.h"
#include "optimisation/optimisation_state.h"
#include "optimisation/search_methods.h"

#include <cmath>
#include <span>

namespace mivo {
namespace {

// Beyond this many steps the time of step j as j * dt is no longer exact.
constexpr double kMostStepsPerEvaluation = 9007199254740992.0;  // 2^53

const Block* ResolvedPoint(const Schema& schema, std::int32_t index) {
    if (index < 0 || index >= kViewPointCount) return nullptr;
    const ViewPoint& point = schema.viewPoints[static_cast<std::size_t>(index)];
    return IsPlaced(point) ? point.block : nullptr;
}

// Notes whether any complete evaluation of a search succeeded.
class WatchedCriterion final : public Criterion {
public:
    explicit WatchedCriterion(Criterion& inner) : inner_(inner) {}

    double Evaluate() override {
        const double J = inner_.Evaluate();
        if (!inner_.Cancelled() && J < kFailedCriterion) succeeded_ = true;
        return J;
    }
    bool Cancelled() const override { return inner_.Cancelled(); }

    bool succeeded() const { return succeeded_; }

private:
    Criterion& inner_;
    bool succeeded_ = false;
};

}  // namespace

std::string CheckRun(const Schema& schema) {
    if (optItemCount < 1 || optItemCount > kOptItemCapacity) return kNoMarkedParameters;
    for (std::int32_t k = 0; k < optItemCount; ++k) {
        const OptItem& item = optItems[static_cast<std::size_t>(k)];
        if (!item.target) return "Оптимизируемый параметр " + std::to_string(k + 1) + " не задан!";
        if (!std::isfinite(*item.target))
            return "Значение оптимизируемого параметра " + std::to_string(k + 1) + " не является числом!";
        if (std::string range = CheckRange(item.rangeType, item.lower, item.upper); !range.empty())
            return "Диапазон оптимизируемого параметра " + std::to_string(k + 1) + ": " + range;
    }
    if (std::string settings = CheckSettings(optimisationSettings); !settings.empty())
        return "Параметры оптимизации: " + settings;
    if (!(std::isfinite(endTime) && endTime >= 1e-10)) return "Время просмотра: Недопустимое значение параметра!";
    if (!(std::isfinite(schema.step) && schema.step >= 1e-10 && schema.step <= endTime))
        return "Шаг расчета: Недопустимое значение параметра!";
    if (!(endTime / schema.step < kMostStepsPerEvaluation)) return "Шаг расчета слишком мал для времени просмотра!";
    if (networkMode) {
        if (!ResolvedPoint(schema, netOutputPoint) || !ResolvedPoint(schema, netReferencePoint))
            return "Точки выхода и эталона нейросети не отмечены на схеме!";
    } else if (!ResolvedPoint(schema, errorPoint)) {
        return "Точка ошибки не отмечена на схеме!";
    }
    return {};
}

OptimisationOutcome RunOptimisation(Schema& schema, RunMonitor& monitor) {
    OptimisationOutcome outcome;
    outcome.refusal = CheckRun(schema);
    if (!outcome.refusal.empty()) return outcome;

    const std::span<const OptItem> items(optItems.data(), static_cast<std::size_t>(optItemCount));
    std::vector<double> start(items.size());
    for (std::size_t k = 0; k < items.size(); ++k) start[k] = *items[k].target;

    const OptimisationSettings& settings = optimisationSettings;
    ErrorSignal error;
    if (networkMode) {
        error = {ResolvedPoint(schema, netReferencePoint), ResolvedPoint(schema, netOutputPoint)};
    } else {
        error = {ResolvedPoint(schema, errorPoint), nullptr};
    }
    runStartTicks = monitor.clock();
    cancelRequested = 0;
    evaluationCount = 0;
    SimulationCriterion simulation(schema, settings, error, endTime, EstimateEvaluations(settings, optItemCount),
                                   monitor);
    WatchedCriterion criterion(simulation);

    SearchOutcome search;
    switch (settings.method) {
    case kUniformProbe: search = UniformProbe(items, settings, criterion); break;
    case kCoordinateDescent: search = CoordinateDescent(items, settings, criterion, networkMode != 0); break;
    default: search = GradientDescent(items, settings, criterion, networkMode != 0); break;
    }

    // The parameters stay where the method's own rules leave them, whether it ended or was cancelled; the
    // best point met is not restored, since gradient descent meets its best at a difference probe that
    // may lie beyond the range. With no successful evaluation the parameters get back the values they had.
    if (criterion.succeeded()) {
        outcome.found = true;
        if (search.criterion) {
            outcome.criterion = *search.criterion;
        } else if (!search.cancelled) {
            const double J = criterion.Evaluate();
            if (!criterion.Cancelled()) outcome.criterion = J;
        }
    } else {
        for (std::size_t k = 0; k < items.size(); ++k) *items[k].target = start[k];
    }
    outcome.cancelled = criterion.Cancelled();
    outcome.evaluations = evaluationCount;
    outcome.spacing = std::move(search.spacing);
    return outcome;
}

}  // namespace mivo

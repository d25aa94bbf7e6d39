// The checks before a run, the method dispatch and the return to the best point met.
#include "optimisation/optimisation_run.h"

#include "model/part.h"
#include "model/run_state.h"
#include "model/schema.h"
#include "model/view_point.h"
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

// Remembers the best complete evaluation of a search and the values that gave it.
class BestPointCriterion final : public Criterion {
public:
    BestPointCriterion(Criterion& inner, std::span<const OptItem> items) : inner_(inner), items_(items) {}

    double Evaluate() override {
        const double J = inner_.Evaluate();
        if (!inner_.Cancelled() && J < kFailedCriterion && J < bestValue_) {
            bestValue_ = J;
            bestValues_.resize(items_.size());
            for (std::size_t k = 0; k < items_.size(); ++k) bestValues_[k] = *items_[k].target;
        }
        return J;
    }
    bool Cancelled() const override { return inner_.Cancelled(); }

    bool found() const { return !bestValues_.empty(); }
    double bestValue() const { return bestValue_; }
    const std::vector<double>& bestValues() const { return bestValues_; }

private:
    Criterion& inner_;
    std::span<const OptItem> items_;
    double bestValue_ = kFailedCriterion;
    std::vector<double> bestValues_;
};

void SetValues(std::span<const OptItem> items, const std::vector<double>& values) {
    for (std::size_t k = 0; k < items.size(); ++k) *items[k].target = values[k];
}

}  // namespace

std::string CheckRun(const Schema& schema) {
    if (optItemCount < 1 || optItemCount > kOptItemCapacity)
        return "Оптимизируемых параметров не найдено. Откройте параметры блока и отметьте те параметры, "
               "оптимизацию которых необходимо произвести.";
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
    SimulationCriterion simulation(schema, settings, error, endTime,
                                   EstimateEvaluations(settings, optItemCount), monitor);
    BestPointCriterion criterion(simulation, items);

    SearchOutcome search;
    switch (settings.method) {
    case kUniformProbe: search = UniformProbe(items, settings, criterion); break;
    case kCoordinateDescent: search = CoordinateDescent(items, settings, criterion, networkMode != 0); break;
    default: search = GradientDescent(items, settings, criterion, networkMode != 0); break;
    }

    // Every method may end away from the best point it met (the probe's last pass need not hold it, a
    // cancel stops mid-walk, gradient descent ends where its last step took it): the best point is what
    // the run leaves. With no successful evaluation the parameters get back the values they had.
    if (criterion.found()) {
        SetValues(items, criterion.bestValues());
        outcome.found = true;
        outcome.criterion = criterion.bestValue();
    } else {
        SetValues(items, start);
    }
    outcome.cancelled = search.cancelled;
    outcome.evaluations = evaluationCount;
    outcome.spacing = std::move(search.spacing);
    return outcome;
}

}  // namespace mivo

// The editor's step-by-step inference.
#include "fuzzy/rule_debugger.h"

namespace mivo {

std::optional<double> RuleDebugger::Step(FuzzyModel& model) {
    if (!cursor_) {
        if (model.clauses.empty()) return std::nullopt;
        cursor_ = 0;
        rule_ = 0;
        FreeAccumulators(accumulators_);
    }
    Fuzzify(model);
    const double degree = EvaluateAntecedent(model, *cursor_);
    ApplyConsequents(model, *cursor_, accumulators_, degree);
    Defuzzify(model, accumulators_);
    if (*cursor_ >= model.clauses.size()) {
        // The shapes of this pass stay visible until the next step starts a new one.
        cursor_.reset();
        rule_ = 0;
    } else {
        ++rule_;
    }
    return degree;
}

void RuleDebugger::Restart() {
    FreeAccumulators(accumulators_);
    cursor_.reset();
    rule_ = 0;
}

}  // namespace mivo

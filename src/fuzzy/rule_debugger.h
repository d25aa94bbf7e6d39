// Inference one rule at a time, with the output shapes kept between steps, for the editor's debugger.
#pragma once

#include "fuzzy/fuzzy_model.h"
#include "fuzzy/inference.h"

#include <cstddef>
#include <optional>

namespace mivo {

class RuleDebugger {
public:
    // Evaluates the rule `Rule()` names at the variables' current values, unites its consequents into
    // the shapes so far and defuzzifies them into the output variables. After the last rule the
    // shapes are dropped and the next step starts again at the first rule. Returns the premise degree;
    // nothing happens without rules.
    std::optional<double> Step(FuzzyModel& model);
    void Restart();

    // The rule the next step evaluates (0 at the start).
    std::size_t Rule() const { return rule_; }
    // The shapes accumulated in the current pass.
    const AccumulatorList& Accumulators() const { return accumulators_; }

private:
    std::optional<std::size_t> cursor_;  // empty: at the start
    std::size_t rule_ = 0;
    AccumulatorList accumulators_;
};

}  // namespace mivo

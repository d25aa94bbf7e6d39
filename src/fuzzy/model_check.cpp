// Checking the indices and numbers of a loaded model.
#include "fuzzy/model_check.h"

#include <cmath>

namespace mivo {

// Checks the positions and coordinates in a model without changing it, functions first and then
// clauses. The first failure ends the check, and its message gives the zero-based position of the
// entry. A model with empty lists passes.
FuzzyFileResult CheckModelReferences(const FuzzyModel& model) {
    const std::size_t variables = model.variables.size();
    for (std::size_t i = 0; i < model.functions.size(); ++i) {
        const MembershipFunction& f = model.functions[i];
        // With four variables, 0 to 3 pass, while -1 and 4 fail.
        if (f.variable < 0 || static_cast<std::size_t>(f.variable) >= variables) {
            return FuzzyFileResult::Malformed("function " + std::to_string(i) + " belongs to variable " +
                                              std::to_string(f.variable) + " of " + std::to_string(variables));
        }
        for (const ShapePoint& p : f.points) {
            // A NaN compares false with every number, which would break the sorting of abscissas
            // when shapes are united.
            if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
                return FuzzyFileResult::Malformed("function " + std::to_string(i) +
                                                  " has a point that is not a number");
            }
        }
    }
    for (std::size_t i = 0; i < model.clauses.size(); ++i) {
        const RuleClause& c = model.clauses[i];
        if (c.variable >= variables) {
            return FuzzyFileResult::Malformed("clause " + std::to_string(i) + " names variable " +
                                              std::to_string(c.variable) + " of " + std::to_string(variables));
        }
        // In a model without functions any clause that gets this far fails, since even term 0
        // names nothing.
        if (c.term >= model.functions.size()) {
            return FuzzyFileResult::Malformed("clause " + std::to_string(i) + " names function " +
                                              std::to_string(c.term) + " of " + std::to_string(model.functions.size()));
        }
    }
    return {};
}

}  // namespace mivo

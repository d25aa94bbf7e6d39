// The inference engine.
#include "fuzzy/inference.h"

#include <algorithm>

#include "fuzzy/envelope.h"
#include "fuzzy/membership.h"

namespace mivo {

void Fuzzify(FuzzyModel& model) {
    for (MembershipFunction& f : model.functions) {
        const FuzzyVariable* v = f.variable >= 0 ? VariableAt(model, static_cast<std::size_t>(f.variable)) : nullptr;
        f.degree = v ? EvaluateFunction(f, v->value) : 0.0;
    }
}

namespace {

double ClauseDegree(const FuzzyModel& model, const RuleClause& c) {
    const MembershipFunction* f = FunctionAt(model, c.term);
    double mu = f ? f->degree : 0.0;
    // "НЕ" before a group of clauses sits on the group's first clause; it complements only a clause
    // that stands alone in its own parentheses (or in none).
    if (c.Negated() && c.OpenCount() == c.CloseCount()) mu = 1.0 - mu;
    return mu;
}

double Combine(bool isAnd, double a, double b) { return isAnd ? std::min(a, b) : std::max(a, b); }

}  // namespace

// Operator precedence evaluation: the operator after clause i weighs 2 x depth + (1 for "И"), and a
// lighter operator is applied later. Equal weights reduce from the left, which is the same tree as
// splitting the range at its last lightest operator, without recursion on long clause lists.
double RangeDegree(const FuzzyModel& model, std::size_t first, std::size_t last) {
    struct Pending {
        int weight;
        bool isAnd;
    };
    std::vector<double> values;
    std::vector<Pending> operators;
    int depth = 0;
    for (std::size_t i = first;; ++i) {
        const RuleClause& c = model.clauses[i];
        values.push_back(ClauseDegree(model, c));
        if (i == last) break;
        depth += c.OpenCount() - c.CloseCount();
        const Pending op{2 * depth + (c.JoinedByAnd() ? 1 : 0), c.JoinedByAnd()};
        while (!operators.empty() && operators.back().weight >= op.weight) {
            const double b = values.back();
            values.pop_back();
            values.back() = Combine(operators.back().isAnd, values.back(), b);
            operators.pop_back();
        }
        operators.push_back(op);
    }
    while (!operators.empty()) {
        const double b = values.back();
        values.pop_back();
        values.back() = Combine(operators.back().isAnd, values.back(), b);
        operators.pop_back();
    }
    return values.back();
}

double EvaluateAntecedent(const FuzzyModel& model, std::size_t& cursor) {
    const auto& clauses = model.clauses;
    if (cursor + 1 >= clauses.size()) {
        cursor = clauses.size();
        return 0.0;
    }
    // A clause list that begins with consequents has no premise for them: they fire at degree 0.
    if (clauses[cursor].IsConsequent()) return 0.0;
    std::size_t last = cursor;
    while (last + 1 < clauses.size() && !clauses[last + 1].IsConsequent()) ++last;
    if (last + 1 >= clauses.size()) {  // premises without a consequent
        cursor = clauses.size();
        return 0.0;
    }
    const double degree = RangeDegree(model, cursor, last);
    cursor = last + 1;
    return degree;
}

void ApplyConsequents(const FuzzyModel& model, std::size_t& cursor, AccumulatorList& accumulators, double degree) {
    const auto& clauses = model.clauses;
    for (; cursor < clauses.size() && clauses[cursor].IsConsequent(); ++cursor) {
        if (degree < kFiringThreshold) continue;
        const RuleClause& c = clauses[cursor];
        auto acc = std::find_if(accumulators.begin(), accumulators.end(),
                                [&](const OutputAccumulator& a) { return a.variable == c.variable; });
        if (acc == accumulators.end()) {
            accumulators.push_back(OutputAccumulator{c.variable, {}});
            acc = accumulators.end() - 1;
        }
        const MembershipFunction* f = FunctionAt(model, c.term);
        if (!f || f->points.empty()) continue;
        const Shape shaped = model.method == Method::MaxMin ? ClipShape(f->points, degree) : ScaleShape(f->points, degree);
        UniteShape(acc->shape, shaped);
    }
}

void Defuzzify(FuzzyModel& model, const AccumulatorList& accumulators) {
    for (const OutputAccumulator& acc : accumulators) {
        if (acc.shape.empty() || acc.variable >= model.variables.size()) continue;
        model.variables[acc.variable].value = Centroid(acc.shape);
    }
}

void FreeAccumulators(AccumulatorList& accumulators) { accumulators.clear(); }

void Infer(FuzzyModel& model) {
    Fuzzify(model);
    AccumulatorList accumulators;
    std::size_t cursor = 0;
    while (cursor < model.clauses.size()) {
        const double degree = EvaluateAntecedent(model, cursor);
        ApplyConsequents(model, cursor, accumulators, degree);
    }
    Defuzzify(model, accumulators);
    FreeAccumulators(accumulators);
}

}  // namespace mivo

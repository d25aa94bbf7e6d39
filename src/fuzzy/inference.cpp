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

double TermDegree(const FuzzyModel& model, const RuleClause& c) {
    const MembershipFunction* f = FunctionAt(model, c.term);
    return f ? f->degree : 0.0;
}

double Combine(bool isAnd, double a, double b) { return isAnd ? std::min(a, b) : std::max(a, b); }

}  // namespace

// Operator precedence evaluation: the operator after a clause weighs 2 x depth + (1 for "И"), and a
// lighter operator is applied later. Equal weights reduce from the left, which is the same tree as
// splitting the range at its last lightest operator, without recursion on long clause lists.
//
// "НЕ" stands before the "(" of its clause, so it complements what those parentheses enclose: the
// clauses up to the one after which the depth is back where it was before the clause (the clause
// alone when it opens no group of its own), or up to the end of the range when that never happens.
// Every operator inside such a group is heavier than the ones at its edges, so the group is one
// subtree of the evaluation.
double RangeDegree(const FuzzyModel& model, std::size_t first, std::size_t last) {
    struct Pending {
        int weight;
        bool isAnd;
    };
    struct NotGroup {
        std::size_t operators;  // operators pending when the group began
        int depth;              // depth before its clause
    };
    std::vector<double> values;
    std::vector<Pending> operators;
    std::vector<NotGroup> negated;
    const auto reduceTo = [&](std::size_t pending) {
        while (operators.size() > pending) {
            const double b = values.back();
            values.pop_back();
            values.back() = Combine(operators.back().isAnd, values.back(), b);
            operators.pop_back();
        }
    };
    const auto complementGroup = [&] {
        reduceTo(negated.back().operators);
        values.back() = 1.0 - values.back();
        negated.pop_back();
    };
    int depth = 0;
    for (std::size_t i = first;; ++i) {
        const RuleClause& c = model.clauses[i];
        if (c.Negated()) negated.push_back({operators.size(), depth});
        values.push_back(TermDegree(model, c));
        depth += c.OpenCount() - c.CloseCount();
        while (!negated.empty() && depth <= negated.back().depth) complementGroup();
        if (i == last) break;
        const Pending op{2 * depth + (c.JoinedByAnd() ? 1 : 0), c.JoinedByAnd()};
        while (!operators.empty() && operators.back().weight >= op.weight) reduceTo(operators.size() - 1);
        operators.push_back(op);
    }
    while (!negated.empty()) complementGroup();
    reduceTo(0);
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
        const Shape shaped =
            model.method == Method::MaxMin ? ClipShape(f->points, degree) : ScaleShape(f->points, degree);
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

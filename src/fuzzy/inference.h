// Inference over the rule base: fuzzification, premise degrees, shaped consequents, centroid.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzzy/fuzzy_model.h"

namespace mivo {

// The union of the shaped consequents of one output variable during one inference.
struct OutputAccumulator {
    std::uint16_t variable = 0;
    Shape shape;
};

// At most one accumulator per output variable, in the order the variables first received a fired rule.
using AccumulatorList = std::vector<OutputAccumulator>;

// Smallest premise degree that fires a rule.
inline constexpr double kFiringThreshold = 0.001;

// Every function's degree := its membership at the current value of its variable.
void Fuzzify(FuzzyModel& model);

// The degree of the premise over the antecedent clauses first..last (indices, both included):
// "И" is the minimum and binds more tightly than "ИЛИ", the maximum; parentheses bind more tightly
// still; equal operators are taken from the left. "НЕ" complements its clause together with the group
// that the clause's own "(" open.
double RangeDegree(const FuzzyModel& model, std::size_t first, std::size_t last);

// The degree of the premise of the rule at `cursor`; the cursor moves to the rule's first consequent.
double EvaluateAntecedent(const FuzzyModel& model, std::size_t& cursor);

// Unites the rule's consequents, shaped at `degree` by the model's method, into the accumulators;
// the cursor moves to the next rule.
void ApplyConsequents(const FuzzyModel& model, std::size_t& cursor, AccumulatorList& accumulators, double degree);

// Each accumulated output variable's value := the centroid of its shape.
void Defuzzify(FuzzyModel& model, const AccumulatorList& accumulators);

void FreeAccumulators(AccumulatorList& accumulators);

// One whole inference from the variables' current values. An output variable that no rule fires
// keeps the value it had.
void Infer(FuzzyModel& model);

}  // namespace mivo

// The rule base of a fuzzy controller: variables, membership functions, compiled rule clauses, method.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mivo {

// A corner of a piecewise-linear membership function or of an output shape.
struct ShapePoint {
    double x = 0.0;
    double y = 0.0;
    bool operator==(const ShapePoint&) const = default;
};

using Shape = std::vector<ShapePoint>;

// Most characters of a variable or function name.
inline constexpr std::size_t kNameLength = 12;

struct FuzzyVariable {
    std::string name;  // UTF-8; an empty name takes no part in the block
    double value = 0.0;
};

struct MembershipFunction {
    std::string name;  // UTF-8
    Shape points;      // ordered by strictly increasing x once normalised
    std::int32_t variable = 0;
    double degree = 0.0;  // membership found by the last fuzzification
};

// Bits of RuleClause::flags.
inline constexpr std::uint16_t kClauseAnd = 0x0001;         // joined to the next clause by "И"
inline constexpr std::uint16_t kClauseNot = 0x0002;         // preceded by "НЕ"
inline constexpr std::uint16_t kClauseConsequent = 0x0004;  // the whole word: a clause after "ТО"
inline constexpr std::uint16_t kClauseOpenUnit = 0x0100;    // bits 8-11 count "(" before the clause
inline constexpr std::uint16_t kClauseCloseUnit = 0x1000;   // bits 12-15 count ")" after it

// One "variable ЕСТЬ function" of a rule.
struct RuleClause {
    std::uint16_t variable = 0;
    std::uint16_t term = 0;  // index into FuzzyModel::functions
    std::uint16_t flags = 0;
    bool operator==(const RuleClause&) const = default;

    bool IsConsequent() const { return flags == kClauseConsequent; }
    bool JoinedByAnd() const { return (flags & kClauseAnd) != 0; }
    bool Negated() const { return (flags & kClauseNot) != 0; }
    int OpenCount() const { return (flags >> 8) & 0xF; }
    int CloseCount() const { return (flags >> 12) & 0xF; }
};

enum class Method : std::uint8_t { MaxDot = 0, MaxMin = 1 };

// Clauses refer to variables and functions by their position in these lists.
struct FuzzyModel {
    std::vector<MembershipFunction> functions;
    std::vector<RuleClause> clauses;
    std::vector<FuzzyVariable> variables;
    Method method = Method::MaxDot;

    // Equal in what the files keep: names, points, function variables, clauses and method; variable
    // values and function degrees are working state and do not count.
    bool operator==(const FuzzyModel&) const;
};

void InitModel(FuzzyModel& model);
void ClearModel(FuzzyModel& model);
void ClearRules(FuzzyModel& model);
void AddVariable(FuzzyModel& model, std::string_view name);
void AddFunction(FuzzyModel& model, MembershipFunction function);
// Later functions move down by one, so clauses that named them now name their successors.
void RemoveFunction(FuzzyModel& model, std::size_t index);
// Later points move up by one; an index past the end appends.
void InsertPoint(MembershipFunction& function, std::size_t index, double x, double y);

// The function with that index, or nullptr when the index names none.
const MembershipFunction* FunctionAt(const FuzzyModel& model, std::size_t index);
const FuzzyVariable* VariableAt(const FuzzyModel& model, std::size_t index);

// A new block's model: the variables "X1", "X2", "X3" and "Y", no functions, no rules, MAX_DOT.
FuzzyModel DefaultControllerModel();

// The first kNameLength characters of a UTF-8 name.
std::string CutName(std::string_view name);

}  // namespace mivo

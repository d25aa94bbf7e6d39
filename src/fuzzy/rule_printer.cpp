// The printer of compiled rules.
#include "fuzzy/rule_printer.h"

namespace mivo {

namespace {

// Prints a rule by walking its clauses once: first the premise with its connectives and
// parentheses, then the consequents. Both halves share this helper for the "variable ЕСТЬ
// function" part. The caller's cursor is the loop variable itself, so calling again with it prints
// the next rule.
void AppendStatement(const FuzzyModel& model, const RuleClause& c, std::string& text) {
    const FuzzyVariable* v = VariableAt(model, c.variable);
    const MembershipFunction* f = FunctionAt(model, c.term);
    text += v ? v->name : "???";
    text += " ЕСТЬ ";
    text += f ? f->name : "???";
}

}  // namespace

std::string RuleToText(const FuzzyModel& model, std::size_t& cursor) {
    const auto& clauses = model.clauses;
    std::string text = "ЕСЛИ ";
    bool first = true;
    for (; cursor < clauses.size() && !clauses[cursor].IsConsequent(); ++cursor) {
        const RuleClause& c = clauses[cursor];
        // The connective is stored in the clause before it. `first` keeps the look back from
        // reaching into the previous rule or below index 0.
        if (!first) text += clauses[cursor - 1].JoinedByAnd() ? " И " : " ИЛИ ";
        first = false;
        if (c.Negated()) text += "НЕ ";
        text.append(static_cast<std::size_t>(c.OpenCount()), '(');
        AppendStatement(model, c, text);
        text.append(static_cast<std::size_t>(c.CloseCount()), ')');
    }
    first = true;
    for (; cursor < clauses.size() && clauses[cursor].IsConsequent(); ++cursor) {
        text += first ? " ТО " : " И ";
        first = false;
        AppendStatement(model, clauses[cursor], text);
    }
    return text;
}

}  // namespace mivo

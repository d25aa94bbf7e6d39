// Writing the WinFACT fuzzy file, after checking that the model can be expressed in it.
#include "fuzzy/winfact_file.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "fuzzy/abbreviation.h"
#include "fuzzy/file_bytes.h"
#include "fuzzy/text_lines.h"
#include "model/number_text.h"
#include "platform/code_page.h"

namespace mivo {

namespace {

// Checks that a fuzzy model fits the WinFACT format and then builds its text line by line. Each
// function's position within its variable is worked out first; the check uses these positions to
// find functions without a variable, and the rule lines use them as entries. The check must come
// before any output, because the later steps index functions and points without testing them
// again. Saving goes through the same encoding and touches the file only once the text is
// complete.
constexpr double kZeroLevel = 0.005;  // membership that still counts as zero, and as a level top

bool IsTriangle(const Shape& p) { return p.size() == 3 && p[0].y <= kZeroLevel && p[2].y <= kZeroLevel; }

bool IsTrapezoid(const Shape& p) {
    return p.size() == 4 && p[0].y <= kZeroLevel && p[3].y <= kZeroLevel && std::fabs(p[1].y - p[2].y) <= kZeroLevel;
}

// For each function its 1-based position among its variable's functions; 0 when it has no variable.
std::vector<std::size_t> PositionsInVariables(const FuzzyModel& model) {
    std::vector<std::size_t> counts(model.variables.size(), 0);
    std::vector<std::size_t> positions(model.functions.size(), 0);
    for (std::size_t i = 0; i < model.functions.size(); ++i) {
        const std::int32_t v = model.functions[i].variable;
        // Counting up before storing makes positions start at 1, which leaves 0 free to mean no
        // variable. Functions of variables 0, 1, 0 get positions 1, 1, 2.
        if (v >= 0 && static_cast<std::size_t>(v) < counts.size()) positions[i] = ++counts[static_cast<std::size_t>(v)];
    }
    return positions;
}

FuzzyFileResult NotExpressible(std::string detail) { return {FuzzyFileStatus::NotExpressible, std::move(detail)}; }

// Functions are checked before clauses. Once both loops pass, every clause names an existing
// function and that function's own valid variable, which RuleLine depends on.
FuzzyFileResult CheckExpressible(const FuzzyModel& model, const std::vector<std::size_t>& positions) {
    for (std::size_t i = 0; i < model.functions.size(); ++i) {
        const Shape& p = model.functions[i].points;
        if (!IsTriangle(p) && !IsTrapezoid(p))
            return NotExpressible("function " + std::to_string(i) + " has another shape");
        if (positions[i] == 0) return NotExpressible("function " + std::to_string(i) + " belongs to no variable");
    }
    const auto& clauses = model.clauses;
    for (std::size_t i = 0; i < clauses.size(); ++i) {
        const RuleClause& c = clauses[i];
        // The range test stands first so that a term beyond the list is not used as an index.
        if (c.term >= model.functions.size() || model.functions[c.term].variable != c.variable) {
            return NotExpressible("clause " + std::to_string(i) + " names a function of no variable of its own");
        }
        // "ИЛИ" between premises, or two consequents in one rule.
        if (i + 1 < clauses.size() && !c.JoinedByAnd() && c.IsConsequent() == clauses[i + 1].IsConsequent()) {
            return NotExpressible("clause " + std::to_string(i) + " is followed by one of its kind without \"И\"");
        }
    }
    return {};
}

std::string Real(double x) { return FormatExport(x); }

// Builds the line for the clauses from first up to, but not including, end. Entries follow the
// order of the variables, not that of the clauses, because the reader tells variables apart by
// column alone.
std::string RuleLine(const FuzzyModel& model, const std::vector<std::size_t>& positions, std::size_t first,
                     std::size_t end) {
    std::string line;
    for (std::size_t v = 0; v < model.variables.size(); ++v) {
        std::size_t entry = 0;
        for (std::size_t i = first; i < end; ++i) {
            if (model.clauses[i].variable == v) {
                entry = positions[model.clauses[i].term];
                break;
            }
        }
        std::string number = std::to_string(entry);
        // Padding to three characters keeps the columns aligned: 2 becomes "  2" and 12 becomes "
        // 12". The blank added after it separates the entries even when a number fills the width.
        if (number.size() < 3) number.insert(0, 3 - number.size(), ' ');
        line += number + ' ';
    }
    return line + "1.000000";
}

}  // namespace

FuzzyFileResult EncodeWinFact(const FuzzyModel& model, std::string& text) {
    const std::vector<std::size_t> positions = PositionsInVariables(model);
    // On refusal the caller's text is left untouched, as it is assigned only at the end.
    if (FuzzyFileResult check = CheckExpressible(model, positions); !check.ok()) return check;

    std::vector<std::string> lines = {"!", "! This file was created by ROZODIZE module", "! Mivo Workbench 3.0"};
    // Together with the three lines above, this makes the eight comment lines of the format.
    lines.insert(lines.end(), 5, "!");
    lines.push_back(std::to_string(model.variables.size()));
    // One list is passed along for all variables, not a new one for each.
    AbbreviationList used;
    for (std::size_t v = 0; v < model.variables.size(); ++v) {
        lines.push_back(model.variables[v].name);
        const auto first = std::find_if(model.clauses.begin(), model.clauses.end(),
                                        [&](const RuleClause& c) { return c.variable == v; });
        // The first clause that uses the variable decides its kind; a variable used in no clause
        // is written as an input.
        lines.push_back(first != model.clauses.end() && first->IsConsequent() ? "A" : "E");

        std::vector<const MembershipFunction*> own;
        for (const MembershipFunction& f : model.functions) {
            if (f.variable == static_cast<std::int32_t>(v)) own.push_back(&f);
        }
        // This range stands for a variable without functions; otherwise it is replaced by the span
        // of the points of all its functions.
        double low = 0.0, high = 1.0;
        if (!own.empty()) {
            // Taking the front point needs no test, since the check let through only shapes of
            // three or four points.
            low = own.front()->points.front().x;
            high = low;
            for (const MembershipFunction* f : own) {
                for (const ShapePoint& p : f->points) low = std::min(low, p.x), high = std::max(high, p.x);
            }
        }
        lines.push_back(Real(low) + ' ' + Real(high) + " 1 1");
        lines.push_back(std::to_string(own.size()));
        for (const MembershipFunction* f : own) {
            lines.push_back(f->name);
            lines.push_back(ToUtf8(CodePage::Cp1251, MakeAbbreviation(FromUtf8(CodePage::Cp1251, f->name), used)));
            const Shape& p = f->points;
            if (p.size() == 3) {
                lines.push_back("0");
                // Both feet come first, then the top level, a filler 0 and the top's x. Points
                // (0,0), (4,1), (10,0) give the values 0, 10, 1, 0, 4, the order ReadFunction
                // expects.
                lines.push_back(Real(p[0].x) + ' ' + Real(p[2].x) + ' ' + Real(p[1].y) + " 0 " + Real(p[1].x));
            } else {
                lines.push_back("1");
                lines.push_back(Real(p[0].x) + ' ' + Real(p[3].x) + ' ' + Real(p[1].y) + ' ' + Real(p[1].x) + ' ' +
                                Real(p[2].x));
            }
        }
    }

    // A rule is the premises before a run of consequents and that run.
    std::vector<std::string> rules;
    const auto& clauses = model.clauses;
    for (std::size_t first = 0, i = 0; i < clauses.size(); ++i) {
        // A rule ends at a consequent that is last or is followed by a premise. Premise, premise,
        // consequent, premise, consequent gives the ranges 0 to 3 and 3 to 5, ends excluded.
        // Premises after the last consequent give no line.
        const bool endsRule = clauses[i].IsConsequent() && (i + 1 == clauses.size() || !clauses[i + 1].IsConsequent());
        if (!endsRule) continue;
        rules.push_back(RuleLine(model, positions, first, i + 1));
        first = i + 1;
    }
    // The count precedes the rules in the file, which is why they are collected first.
    lines.push_back(std::to_string(rules.size()));
    lines.insert(lines.end(), rules.begin(), rules.end());
    lines.push_back(model.method == Method::MaxMin ? "MAX_MIN" : "MAX_DOT");
    lines.push_back("SPN");
    lines.push_back("HOLD");
    lines.push_back(" 0.0000000000E+0000");
    text = JoinTextLines(lines);
    return {};
}

FuzzyFileResult SaveWinFact(const FuzzyModel& model, const std::string& path) {
    std::string text;
    if (FuzzyFileResult encoded = EncodeWinFact(model, text); !encoded.ok()) return encoded;
    if (!WriteFileReplacing(path, ToBytes(text))) return {FuzzyFileStatus::WriteFailed, path};
    return {};
}

}  // namespace mivo

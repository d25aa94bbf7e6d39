// The rules behind the fuzzy controller editor: names, variable slots, plot ranges, the rule compile and
// keeping compiled rules consistent when functions go away.
#pragma once

#include "fuzzy/fuzzy_model.h"
#include "fuzzy/rule_parser.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mivo {

// The sides of the block, which are also the slots of its variables: top, left, bottom, right.
inline constexpr std::size_t kVariableSlots = 4;

// Not empty and only digits, Latin letters, "_" and Cyrillic А..я (Ё and ё excluded).
bool IsValidFuzzyName(std::string_view name);
inline constexpr std::string_view kInvalidNameMessage = "Неверное имя! В имени не должно быть специальных символов.";

// Whether a function of any variable has that name, compared folded (so the function's own name in
// other letter case counts too).
bool FunctionNameTaken(const FuzzyModel& model, std::string_view name);
std::string DuplicateFunctionMessage(std::string_view name);

// Rebuilds the variables from the four slot names: the top one is required, an empty slot before a
// named one becomes an unnamed variable so that every variable keeps its side, trailing empty slots add
// nothing. Returns the first slot whose name breaks the name rule, with the variables left as they were.
std::optional<std::size_t> RebuildVariables(FuzzyModel& model, const std::array<std::string, kVariableSlots>& slots);

// The full x range of a variable's plot: its functions' smallest and largest x (-1.2 .. 1.2 without
// functions), widened by 1e-4 on each side when narrower than 1e-4.
struct AxisRange {
    double min = -1.2;
    double max = 1.2;
};
AxisRange VariableRange(const FuzzyModel& model, std::size_t variable);

// The largest power of ten not above the width (1e-10 below that).
double DecadeStep(double width);
// The nearest multiple of `step`.
double SnapTo(double value, double step);

// World to screen of a membership plot in a rectangle: x over the visible range with 10 pixels each side,
// membership 1 at 20 pixels below the top and 0 at 20 above the bottom.
struct PlotMapping {
    int left = 0, top = 0, width = 0, height = 0;
    double from = -1.2, to = 1.2;

    int ScreenX(double x) const;
    int ScreenY(double mu) const;
    double WorldX(int px) const;
    double WorldMu(int py) const;
};

// The index of the point within 5 pixels of (px, py), the first found on a tie.
std::optional<std::size_t> NearPoint(const PlotMapping& map, const Shape& points, int px, int py);
// The segment (index of its second point) whose line passes within 5 pixels of (px, py) where the
// pointer lies within the segment's span.
std::optional<std::size_t> NearSegment(const PlotMapping& map, const Shape& points, int px, int py);

// Removes a function and keeps the compiled rules pointing at the functions they named: later indices
// move down with their functions, and a clause that named the removed one names nothing (it prints
// "???", adds 0 to a premise and nothing as a consequent) until the rule text is compiled again.
void ForgetFunction(FuzzyModel& model, std::size_t index);
// Removes every function without points the same way and normalises the others.
void NormalizeKeepingRules(FuzzyModel& model);

// The first line of a rule text that does not compile.
struct RuleTextFault {
    std::size_t line = 0;
    RuleParseResult parse;
    int ErrorCode() const { return 20 + static_cast<int>(parse.error); }
};
// ClearRules, then every line in order, stopping at the first error (which leaves no rules).
std::optional<RuleTextFault> CompileRuleText(FuzzyModel& model, const std::vector<std::string>& lines);

// Where the caret goes for a fault: the characters of the lines before it, each with `lineEndLength`
// characters of line end, then the fault's column (1-based) as an offset to the start of the token.
std::size_t FaultOffset(const std::vector<std::string>& lines, const RuleTextFault& fault, std::size_t lineEndLength);

// Every compiled rule printed, one line each.
std::vector<std::string> RuleLines(const FuzzyModel& model);

}  // namespace mivo

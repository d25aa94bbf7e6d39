// Names, variable slots, plot ranges and the rule compile of the fuzzy controller editor.
#include "fuzzy/editor_rules.h"

#include "fuzzy/membership.h"
#include "fuzzy/rule_printer.h"
#include "fuzzy/upper_name.h"
#include "platform/code_page.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace mivo {
namespace {

// Marks a clause whose function was removed: no function has this index.
constexpr std::uint16_t kNoFunction = std::numeric_limits<std::uint16_t>::max();

// The Cyrillic letters А..я are contiguous code points; Ё and ё lie outside that run.
bool IsNameCharacter(char32_t c) {
    return (c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') || c == U'_' ||
           (c >= U'А' && c <= U'я');
}

}  // namespace

bool IsValidFuzzyName(std::string_view name) {
    // Decoded first, so that the ranges are compared with characters and not with single UTF-8
    // bytes.
    const std::vector<char32_t> characters = DecodeUtf8(name);
    return !characters.empty() && std::all_of(characters.begin(), characters.end(), IsNameCharacter);
}

bool FunctionNameTaken(const FuzzyModel& model, std::string_view name) {
    const std::string folded = ToUpperName(name);
    return std::any_of(model.functions.begin(), model.functions.end(),
                       [&](const MembershipFunction& f) { return ToUpperName(f.name) == folded; });
}

std::string DuplicateFunctionMessage(std::string_view name) {
    return "Функция прмнадлежности с именем \"" + std::string(name) +
           "\" уже существует! Назовите функцию как-нибудь иначе.";
}

// All slots are checked before the model changes, which keeps it intact on a bad name. With "T",
// "", "P", "" `named` ends at 3, giving three variables, the second unnamed.
std::optional<std::size_t> RebuildVariables(FuzzyModel& model, const std::array<std::string, kVariableSlots>& slots) {
    std::size_t named = 0;
    for (std::size_t slot = 0; slot < kVariableSlots; ++slot) {
        if ((slot == 0 || !slots[slot].empty()) && !IsValidFuzzyName(slots[slot])) return slot;
        if (!slots[slot].empty()) named = slot + 1;
    }
    model.variables.clear();
    for (std::size_t slot = 0; slot < named; ++slot) AddVariable(model, CutName(slots[slot]));
    return std::nullopt;
}

AxisRange VariableRange(const FuzzyModel& model, std::size_t variable) {
    double low = std::numeric_limits<double>::infinity(), high = -low;
    for (const MembershipFunction& f : model.functions) {
        // The sign is tested before the cast, since a negative index would wrap to a huge unsigned
        // one.
        if (f.variable < 0 || static_cast<std::size_t>(f.variable) != variable) continue;
        for (const ShapePoint& p : f.points) low = std::min(low, p.x), high = std::max(high, p.x);
    }
    // The bounds start as +infinity and -infinity, so they are still crossed when no point was
    // found.
    if (low > high) return {};
    // Keeps the range from having zero width: points all at x = 2 give 1.9999 .. 2.0001.
    if (high - low < 1e-4) low -= 1e-4, high += 1e-4;
    return {low, high};
}

double DecadeStep(double width) {
    // The negated comparison also catches NaN, along with zero and negative widths.
    if (!(width >= 1e-10) || !std::isfinite(width)) return 1e-10;
    double step = std::pow(10.0, std::floor(std::log10(width)));
    // log10 can land a hair off at exact powers of ten.
    if (step > width) step /= 10;
    // Corrects a logarithm that fell just short: for 1000 a step of 100 is raised to 1000.
    // Ordinary widths pass unchanged, 0.5 giving 0.1.
    if (step * 10 <= width) step *= 10;
    return step;
}

double SnapTo(double value, double step) {
    if (!(step > 0)) return value;
    // Dividing by the whole inverse of a fine step gives the nearest double to k / 10^n, as typed.
    const double inverse = std::nearbyint(1 / step);
    // Taken when the step is one over a whole number: 0.237 with step 0.01 becomes 24 / 100 =
    // 0.24. A step of 0.3 fails the test, and the line below snaps 1 to 3 * 0.3.
    if (step < 1 && std::fabs(inverse * step - 1) < 1e-12) return std::nearbyint(value * inverse) / inverse;
    return std::nearbyint(value / step) * step;
}

int PlotMapping::ScreenX(double x) const {
    const double span = to - from;
    const double offset = span != 0 ? (x - from) * (width - 20) / span : 0.0;
    // The clamp keeps far-off points within what an int can hold before the cast.
    return left + 10 + static_cast<int>(std::nearbyint(std::clamp(offset, -1e6, 1e6)));
}

int PlotMapping::ScreenY(double mu) const {
    // 1 - mu turns the axis over, as screen y grows downwards: with top 0 and height 140, mu 0.25
    // lands at 20 + 75 = 95.
    return top + 20 + static_cast<int>(std::nearbyint(std::clamp((1 - mu) * (height - 40), -1e6, 1e6)));
}

// Inverse of ScreenX up to pixel rounding, without clamping: a pixel in the margin gives an x
// outside the range. The width test avoids dividing by zero.
double PlotMapping::WorldX(int px) const {
    return width > 20 ? from + (px - left - 10) * (to - from) / (width - 20) : from;
}

double PlotMapping::WorldMu(int py) const { return height > 40 ? 1 - double(py - top - 20) / (height - 40) : 0.0; }

namespace {

constexpr double kPickRadius2 = 25;  // squared pixels

}  // namespace

std::optional<std::size_t> NearPoint(const PlotMapping& map, const Shape& points, int px, int py) {
    for (std::size_t i = 0; i < points.size(); ++i) {
        const double dx = map.ScreenX(points[i].x) - px, dy = map.ScreenY(points[i].y) - py;
        // Takes the first point in index order, even if a later one is nearer. The comparison is
        // strict: an offset of (3, 4) gives 25 and misses.
        if (dx * dx + dy * dy < kPickRadius2) return i;
    }
    return std::nullopt;
}

std::optional<std::size_t> NearSegment(const PlotMapping& map, const Shape& points, int px, int py) {
    std::optional<std::size_t> best;
    double bestDistance = kPickRadius2;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const double ax = map.ScreenX(points[i - 1].x), ay = map.ScreenY(points[i - 1].y);
        const double bx = map.ScreenX(points[i].x), by = map.ScreenY(points[i].y);
        const double length2 = (bx - ax) * (bx - ax) + (by - ay) * (by - ay);
        // Both ends fall on the same pixel; the division by length2 below needs a real length.
        if (length2 < 1e-4) continue;
        const double toA = (px - ax) * (px - ax) + (py - ay) * (py - ay);
        const double toB = (px - bx) * (px - bx) + (py - by) * (py - by);
        // Skips a pointer farther from either end than the segment is long. For (0, 0)-(10, 0),
        // the pointer (11, 1) has toA = 122 > 100.
        if (toA > length2 || toB > length2) continue;
        const double cross = (bx - ax) * (py - ay) - (by - ay) * (px - ax);
        // Squared distance to the line: for the same segment and the pointer (4, 3), cross is 30
        // and 900 / 100 = 9.
        const double distance = cross * cross / length2;
        if (distance < bestDistance) bestDistance = distance, best = i;
    }
    return best;
}

void ForgetFunction(FuzzyModel& model, std::size_t index) {
    if (index >= model.functions.size()) return;
    RemoveFunction(model, index);
    for (RuleClause& clause : model.clauses) {
        // A clause already marked must be skipped, or the decrement would turn its mark into an
        // ordinary index. Removing function 1 turns terms 0, 1, 2 into 0, kNoFunction, 1.
        if (clause.term == kNoFunction || clause.term < index) continue;
        clause.term = clause.term == index ? kNoFunction : static_cast<std::uint16_t>(clause.term - 1);
    }
}

void NormalizeKeepingRules(FuzzyModel& model) {
    // Runs backwards so that a removal shifts just the functions already visited.
    for (std::size_t i = model.functions.size(); i-- > 0;) {
        if (model.functions[i].points.empty()) {
            ForgetFunction(model, i);
        } else {
            NormalizeFunction(model.functions[i]);
        }
    }
}

std::optional<RuleTextFault> CompileRuleText(FuzzyModel& model, const std::vector<std::string>& lines) {
    ClearRules(model);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const RuleParseResult parse = ParseRule(model, lines[i]);
        // `i` is the zero-based line that FaultOffset expects; later lines are not parsed.
        if (!parse.ok()) return RuleTextFault{i, parse};
    }
    return std::nullopt;
}

std::size_t FaultOffset(const std::vector<std::string>& lines, const RuleTextFault& fault, std::size_t lineEndLength) {
    std::size_t offset = 0;
    for (std::size_t i = 0; i < fault.line && i < lines.size(); ++i)
        offset += DecodeUtf8(lines[i]).size() + lineEndLength;
    return offset + static_cast<std::size_t>(std::max(fault.parse.column - 1, 0));
}

std::vector<std::string> RuleLines(const FuzzyModel& model) {
    std::vector<std::string> lines;
    // The loop has no step of its own: RuleToText moves `cursor` past the clauses of the rule it
    // prints.
    for (std::size_t cursor = 0; cursor < model.clauses.size();) lines.push_back(RuleToText(model, cursor));
    return lines;
}

}  // namespace mivo

// The fuzzy editor's rules: names, slots, ranges, the caret of a rule fault, removed functions, the debugger.
#include "fuzzy/editor_rules.h"
#include "fuzzy/inference.h"
#include "fuzzy/rule_debugger.h"
#include "test_models.h"

#include <gtest/gtest.h>

namespace mivo {
namespace {

using test::Function;
using test::SmallModel;

// Letters of both alphabets, digits and the underscore pass. Ё and ё are refused although they are
// letters: both stand outside the contiguous run А..я.
TEST(FuzzyEditorRules, NameRule) {
    struct Case {
        const char* name;
        bool valid;
    };
    for (const Case& c : {Case{"Скорость_1", true}, Case{"abcXYZ09", true}, Case{"", false}, Case{"a b", false},
                          Case{"a-b", false}, Case{"ёлка", false}, Case{"Ёж", false}, Case{"x.y", false}})
        EXPECT_EQ(IsValidFuzzyName(c.name), c.valid) << c.name;
}

// A function name must be unique in the whole model, not just within its variable, and case is
// ignored: "nb" collides with NB of X1.
TEST(FuzzyEditorRules, DuplicateNamesAreFoundInAnyCaseAndVariable) {
    const FuzzyModel m = SmallModel();
    EXPECT_TRUE(FunctionNameTaken(m, "pb"));  // a function of Y
    EXPECT_TRUE(FunctionNameTaken(m, "nb"));
    EXPECT_FALSE(FunctionNameTaken(m, "NS"));
    EXPECT_EQ(DuplicateFunctionMessage("A"),
              "Функция прмнадлежности с именем \"A\" уже существует! Назовите функцию как-нибудь иначе.");
}

TEST(FuzzyEditorRules, SlotsKeepTheirSideIndex) {
    FuzzyModel m = DefaultControllerModel();
    // An empty optional means success. The trailing empty slot is dropped, but the middle one
    // stays as a nameless variable, so V keeps index 2 instead of sliding to 1.
    ASSERT_FALSE(RebuildVariables(m, {"U", "", "V", ""}));
    ASSERT_EQ(m.variables.size(), 3u);
    EXPECT_EQ(m.variables[0].name, "U");
    EXPECT_EQ(m.variables[1].name, "");
    EXPECT_EQ(m.variables[2].name, "V");

    // An empty top slot and a bad name are refused with the variables kept.
    EXPECT_EQ(RebuildVariables(m, {"", "A", "", ""}), 0u);
    // The result is the index of the refused slot: empty slots 1 and 2 are accepted, "b-c" in slot
    // 3 is not.
    EXPECT_EQ(RebuildVariables(m, {"A", "", "", "b-c"}), 3u);
    EXPECT_EQ(m.variables.size(), 3u);
}

TEST(FuzzyEditorRules, PlotRanges) {
    FuzzyModel m = SmallModel();
    AddFunction(m, Function("P", 2, {{0.5, 1}}));
    m.functions[4].points = {{0.5, 0}};  // Z: every function of X3 at one x
    struct Case {
        std::size_t variable;
        double min, max;
    };
    // The range spans the points of the variable's functions. X3 has all of them at 0.5, so the
    // range is widened by 1e-4 each way to keep a nonzero width. Index 5 has no functions and gets
    // the default of -1.2 to 1.2.
    for (const Case& c : {Case{0, -2, 1}, Case{2, 0.5 - 1e-4, 0.5 + 1e-4}, Case{3, -3, 3}, Case{5, -1.2, 1.2}}) {
        const AxisRange r = VariableRange(m, c.variable);
        EXPECT_DOUBLE_EQ(r.min, c.min) << c.variable;
        EXPECT_DOUBLE_EQ(r.max, c.max) << c.variable;
    }
    // The step is the largest power of ten not above the width, so 0.999 gives 0.1 and 2.4 gives
    // 1, and it never falls below 1e-10.
    for (auto [width, step] : {std::pair{1.0, 1.0}, {0.999, 0.1}, {2.4, 1.0}, {1000.0, 1000.0}, {1e-12, 1e-10}})
        EXPECT_DOUBLE_EQ(DecadeStep(width), step) << width;
}

TEST(FuzzyEditorRules, PlotPicking) {
    // The plot keeps margins of 10 pixels at the sides and 20 above and below, leaving 200 by 100
    // pixels: x = 1 lands at 10 + 100 = 110, degree 0.5 at 120 - 50 = 70.
    const PlotMapping map{.left = 0, .top = 0, .width = 220, .height = 140, .from = 0, .to = 2};
    EXPECT_EQ(map.ScreenX(1), 110);
    EXPECT_EQ(map.ScreenY(0.5), 70);
    EXPECT_DOUBLE_EQ(map.WorldX(110), 1);
    EXPECT_DOUBLE_EQ(map.WorldMu(20), 1);
    const Shape triangle = {{0, 0}, {1, 1}, {2, 0}};  // screen (10,120) (110,20) (210,120)
    EXPECT_EQ(NearPoint(map, triangle, 112, 23), 1u);
    EXPECT_FALSE(NearPoint(map, triangle, 114, 24));  // 4² + 4² is not below 25
    // At x = 160 the falling side passes y = 70, so the click is 2 pixels off. A segment is
    // reported by the index of its end point, here 2.
    EXPECT_EQ(NearSegment(map, triangle, 160, 72), 2u);
    EXPECT_FALSE(NearSegment(map, triangle, 160, 90));
    // The click lies exactly on the extended line, so a distance to the infinite line would
    // wrongly accept it.
    EXPECT_FALSE(NearSegment(map, triangle, 230, 140));  // past the end of the last segment
}

TEST(FuzzyEditorRules, FaultCaretCountsTheEditorsLineEnds) {
    FuzzyModel m = SmallModel();
    const std::vector<std::string> lines = {"ЕСЛИ X1 ЕСТЬ A ТО Y ЕСТЬ PB", "", "ЕСЛИ X2 ЕСТЬ B ТО Y ЕСТЬ PB C"};
    const auto fault = CompileRuleText(m, lines);
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->line, 2u);
    EXPECT_EQ(fault->ErrorCode(), 26);
    // One bad line rejects the whole text: the valid first rule is not kept either.
    EXPECT_TRUE(m.clauses.empty());
    // 27 characters, then an empty line, each ended by one character; "C" is column 29 of the third line.
    EXPECT_EQ(FaultOffset(lines, *fault, 1), 27u + 1 + 0 + 1 + 28);
    EXPECT_EQ(FaultOffset(lines, *fault, 2), 27u + 2 + 0 + 2 + 28);
    EXPECT_EQ(lines[2].substr(lines[2].rfind(' ') + 1), "C");
}

TEST(FuzzyEditorRules, CompiledTextPrintsBack) {
    FuzzyModel m = SmallModel();
    const std::vector<std::string> lines = {"ЕСЛИ НЕ X1 ЕСТЬ NB И (X2 ЕСТЬ PS ИЛИ X3 ЕСТЬ Z) ТО Y ЕСТЬ PB",
                                            "ЕСЛИ X1 ЕСТЬ A ТО Y ЕСТЬ C"};
    // The text is rebuilt from the compiled clauses, so this also checks that parentheses and "НЕ"
    // survive in them.
    ASSERT_FALSE(CompileRuleText(m, lines));
    EXPECT_EQ(RuleLines(m), lines);
}

TEST(FuzzyEditorRules, RemovingAFunctionKeepsRulesOnTheirFunctions) {
    FuzzyModel m = SmallModel();
    ASSERT_FALSE(CompileRuleText(m, {"ЕСЛИ X1 ЕСТЬ NB ТО Y ЕСТЬ C", "ЕСЛИ X1 ЕСТЬ A ТО Y ЕСТЬ PB"}));
    ForgetFunction(m, 0);  // A
    EXPECT_EQ(RuleLines(m), (std::vector<std::string>{"ЕСЛИ X1 ЕСТЬ NB ТО Y ЕСТЬ C", "ЕСЛИ X1 ЕСТЬ ??? ТО Y ЕСТЬ PB"}));

    // The debugger page drops functions without points the same way.
    m.functions[1].points.clear();  // PS, named by no rule
    NormalizeKeepingRules(m);
    EXPECT_EQ(RuleLines(m), (std::vector<std::string>{"ЕСЛИ X1 ЕСТЬ NB ТО Y ЕСТЬ C", "ЕСЛИ X1 ЕСТЬ ??? ТО Y ЕСТЬ PB"}));
}

TEST(FuzzyEditorRules, DebuggerPassEqualsOneInference) {
    FuzzyModel m = SmallModel();
    ASSERT_FALSE(CompileRuleText(
        m, {"ЕСЛИ X1 ЕСТЬ A ТО Y ЕСТЬ PB", "ЕСЛИ X1 ЕСТЬ NB ТО Y ЕСТЬ C", "ЕСЛИ X2 ЕСТЬ PS ТО Y ЕСТЬ C"}));
    m.variables[0].value = -0.4;
    m.variables[1].value = 0.3;
    // The copy is taken before the first step, so both runs start from the same inputs.
    FuzzyModel reference = m;
    Infer(reference);

    RuleDebugger debugger;
    EXPECT_EQ(debugger.Rule(), 0u);
    const auto first = debugger.Step(m);
    ASSERT_TRUE(first);
    EXPECT_DOUBLE_EQ(*first, 0.6);
    EXPECT_EQ(debugger.Rule(), 1u);
    EXPECT_EQ(debugger.Accumulators().size(), 1u);
    debugger.Step(m);
    EXPECT_EQ(debugger.Rule(), 2u);
    debugger.Step(m);
    EXPECT_EQ(debugger.Rule(), 0u);
    // After the last rule the debugger wraps to rule 0, and by then Y holds the same output as a
    // whole inference.
    EXPECT_DOUBLE_EQ(m.variables[3].value, reference.variables[3].value);

    debugger.Restart();
    EXPECT_TRUE(debugger.Accumulators().empty());
    FuzzyModel empty = DefaultControllerModel();
    // A model without rules has nothing to run, so the step returns no degree.
    EXPECT_FALSE(debugger.Step(empty));
}

}  // namespace
}  // namespace mivo

// Premise degrees (precedence, parentheses, "НЕ"), the two methods, the union, the centroid, and
// whole inferences on hand-checked rule bases.
#include "fuzzy/inference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "fuzzy/envelope.h"
#include "fuzzy/rule_parser.h"
#include "test_models.h"

namespace mivo {
namespace {

// Three inputs P, Q, R, each with one function whose degree the test sets directly, and an output.
FuzzyModel DegreeModel() {
    FuzzyModel m;
    for (const char* name : {"P", "Q", "R", "Y"}) AddVariable(m, name);
    AddFunction(m, test::Function("A", 0, {}));
    AddFunction(m, test::Function("B", 1, {}));
    AddFunction(m, test::Function("C", 2, {}));
    AddFunction(m, test::Function("OUT", 3, {{0, 0}, {1, 1}, {2, 0}}));
    return m;
}

double Premise(const char* premise, double a, double b, double c) {
    FuzzyModel m = DegreeModel();
    const std::string line = std::string("ЕСЛИ ") + premise + " ТО Y ЕСТЬ OUT";
    EXPECT_TRUE(ParseRule(m, line).ok()) << line;
    m.functions[0].degree = a;
    m.functions[1].degree = b;
    m.functions[2].degree = c;
    std::size_t cursor = 0;
    const double degree = EvaluateAntecedent(m, cursor);
    EXPECT_TRUE(m.clauses[cursor].IsConsequent());
    return degree;
}

TEST(Antecedent, PrecedenceParenthesesAndNot) {
    struct Case {
        const char* premise;
        double expected;  // with A = 0.2, B = 0.7, C = 0.5
    };
    const Case cases[] = {
        {"P ЕСТЬ A", 0.2},
        {"P ЕСТЬ A И Q ЕСТЬ B", 0.2},
        {"P ЕСТЬ A ИЛИ Q ЕСТЬ B", 0.7},
        {"(P ЕСТЬ A ИЛИ Q ЕСТЬ B) И R ЕСТЬ C", 0.5},  // min(max(A, B), C)
        {"P ЕСТЬ A И Q ЕСТЬ B ИЛИ R ЕСТЬ C", 0.5},    // max(min(A, B), C)
        {"P ЕСТЬ A ИЛИ Q ЕСТЬ B И R ЕСТЬ C", 0.5},    // max(A, min(B, C))
        {"P ЕСТЬ A ИЛИ (Q ЕСТЬ B И R ЕСТЬ C)", 0.5},
        {"(P ЕСТЬ A ИЛИ Q ЕСТЬ B) И (R ЕСТЬ C)", 0.5},
        {"НЕ P ЕСТЬ A", 0.8},
        {"НЕ (P ЕСТЬ A)", 0.8},
        {"НЕ P ЕСТЬ A И Q ЕСТЬ B", 0.7},  // min(1 - A, B)
        {"Q ЕСТЬ B И НЕ R ЕСТЬ C", 0.5},
        {"P ЕСТЬ A ИЛИ НЕ Q ЕСТЬ B", 0.3},  // max(A, 1 - B)
        {"((P ЕСТЬ A)) И ((Q ЕСТЬ B))", 0.2},
        // "НЕ" before a group complements the group, and a clause that closes a group is complemented.
        {"НЕ (P ЕСТЬ A ИЛИ Q ЕСТЬ B) И R ЕСТЬ C", 0.3},  // min(1 - max(A, B), C)
        {"НЕ (P ЕСТЬ A И Q ЕСТЬ B)", 0.8},
        {"(P ЕСТЬ A ИЛИ НЕ Q ЕСТЬ B) И R ЕСТЬ C", 0.3},  // min(max(A, 1 - B), C)
        {"НЕ (P ЕСТЬ A И (Q ЕСТЬ B ИЛИ НЕ R ЕСТЬ C))", 0.8},
        {"НЕ ((P ЕСТЬ A) ИЛИ Q ЕСТЬ B) ИЛИ R ЕСТЬ C", 0.5},  // max(1 - max(A, B), C)
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(Premise(c.premise, 0.2, 0.7, 0.5), c.expected) << c.premise;
}

TEST(Antecedent, PrecedenceDistinguishesTheGroupings) {
    // Degrees for which the two readings of each line differ.
    EXPECT_DOUBLE_EQ(Premise("P ЕСТЬ A ИЛИ Q ЕСТЬ B И R ЕСТЬ C", 1, 0, 0), 1.0);
    EXPECT_DOUBLE_EQ(Premise("(P ЕСТЬ A ИЛИ Q ЕСТЬ B) И R ЕСТЬ C", 1, 0, 0), 0.0);
    EXPECT_DOUBLE_EQ(Premise("P ЕСТЬ A И Q ЕСТЬ B ИЛИ R ЕСТЬ C", 0, 0, 1), 1.0);
    EXPECT_DOUBLE_EQ(Premise("P ЕСТЬ A И (Q ЕСТЬ B ИЛИ R ЕСТЬ C)", 0, 0, 1), 0.0);
}

// Where the group complemented by "НЕ" on clause i ends: the first clause after which the depth is
// back to the depth before clause i, or the end of the premise.
std::size_t GroupEnd(const FuzzyModel& m, std::size_t first, std::size_t last, std::size_t i) {
    int depth = 0, before = 0;
    for (std::size_t k = first; k <= last; ++k) {
        if (k == i) before = depth;
        depth += m.clauses[k].OpenCount() - m.clauses[k].CloseCount();
        if (k >= i && depth <= before) return k;
    }
    return last;
}

// The degree of clauses first..last of the premise top..bottom as the definition states it,
// recursively: the last operator of the smallest weight 2 x depth + (1 for "И") splits the range,
// and a range that is exactly the group of a "НЕ" is complemented.
double ReferenceRangeDegree(const FuzzyModel& m, std::size_t top, std::size_t bottom, std::size_t first,
                            std::size_t last, bool notTaken = false) {
    const RuleClause& head = m.clauses[first];
    if (!notTaken && head.Negated() && GroupEnd(m, top, bottom, first) == last) {
        return 1 - ReferenceRangeDegree(m, top, bottom, first, last, true);
    }
    if (first == last) return head.term < m.functions.size() ? m.functions[head.term].degree : 0.0;
    int depth = 0;
    int best = 0;
    std::size_t split = first;
    for (std::size_t i = first; i < last; ++i) {
        depth += m.clauses[i].OpenCount() - m.clauses[i].CloseCount();
        const int weight = 2 * depth + (m.clauses[i].JoinedByAnd() ? 1 : 0);
        if (i == first || weight <= best) best = weight, split = i;
    }
    const double left = ReferenceRangeDegree(m, top, bottom, first, split);
    const double right = ReferenceRangeDegree(m, top, bottom, split + 1, last);
    return m.clauses[split].JoinedByAnd() ? std::min(left, right) : std::max(left, right);
}

TEST(Antecedent, MatchesTheRecursiveSplitOnArbitraryClauseLists) {
    std::mt19937 random(12);
    FuzzyModel m;
    for (int i = 0; i < 6; ++i) {
        AddVariable(m, "V");
        AddFunction(m, test::Function("F", i, {}));
        m.functions.back().degree = 0.1 * (i + 1);
    }
    for (int trial = 0; trial < 2000; ++trial) {
        const std::size_t n = 1 + random() % 9;
        m.clauses.clear();
        for (std::size_t i = 0; i < n; ++i) {
            // Any flags a payload could hold, unbalanced parentheses and "НЕ" included, but no
            // consequent among the premises.
            std::uint16_t flags = static_cast<std::uint16_t>(random() & 0xFF03);
            m.clauses.push_back({0, static_cast<std::uint16_t>(random() % 7), flags});
        }
        EXPECT_DOUBLE_EQ(RangeDegree(m, 0, n - 1), ReferenceRangeDegree(m, 0, n - 1, 0, n - 1)) << "trial " << trial;
    }
}

TEST(Antecedent, LongPremiseNeedsNoDeepRecursion) {
    FuzzyModel m = DegreeModel();
    m.functions[0].degree = 0.25;
    for (int i = 0; i < 200000; ++i) m.clauses.push_back({0, 0, 0});  // A ИЛИ A ИЛИ ...
    m.clauses.push_back({3, 3, kClauseConsequent});
    std::size_t cursor = 0;
    EXPECT_DOUBLE_EQ(EvaluateAntecedent(m, cursor), 0.25);
    EXPECT_EQ(cursor, 200000u);
}

TEST(Shapes, ClipAndScaleATriangle) {
    const Shape triangle = {{0, 0}, {1, 1}, {2, 0}};
    EXPECT_EQ(ClipShape(triangle, 0.5), (Shape{{0, 0}, {0.5, 0.5}, {1, 0.5}, {1.5, 0.5}, {2, 0}}));
    EXPECT_EQ(ScaleShape(triangle, 0.5), (Shape{{0, 0}, {1, 0.5}, {2, 0}}));
    // A level above the top leaves the function as it is.
    EXPECT_EQ(ClipShape(triangle, 1.0), triangle);
}

TEST(Shapes, UnionOfOverlappingTrianglesHasACornerAtTheirCrossing) {
    Shape acc = {{0, 0}, {1, 1}, {2, 0}};
    UniteShape(acc, {{1, 0}, {2, 1}, {3, 0}});
    EXPECT_EQ(acc, (Shape{{0, 0}, {1, 1}, {1.5, 0.5}, {2, 1}, {3, 0}}));
    // The first shape of an accumulator replaces it.
    Shape empty;
    UniteShape(empty, {{0, 0}, {1, 0.3}, {2, 0}});
    EXPECT_EQ(empty, (Shape{{0, 0}, {1, 0.3}, {2, 0}}));
}

TEST(Shapes, AbscissasCloserThanATenthOfAMicronAppearOnce) {
    Shape acc = {{0, 0}, {1, 1}, {2, 0}};
    UniteShape(acc, {{0.00000003, 0}, {1.00000003, 0.5}, {2.00000003, 0}});
    ASSERT_EQ(acc.size(), 3u);
    EXPECT_EQ(acc[1].x, 1.0);
}

TEST(Shapes, UnionOfAShapeInsideAnotherKeepsTheOuter) {
    Shape acc = {{0, 0}, {1, 1}, {2, 0}};
    UniteShape(acc, {{0.5, 0}, {1, 0.5}, {1.5, 0}});
    EXPECT_EQ(acc, (Shape{{0, 0}, {0.5, 0.5}, {1, 1}, {1.5, 0.5}, {2, 0}}));
}

TEST(Shapes, UnionHandlesVerticalEdges) {
    // A rectangle-like accumulator with near-vertical sides and a triangle crossing its top.
    Shape acc = {{0, 0}, {0, 0.5}, {2, 0.5}, {2, 0}};
    UniteShape(acc, {{1, 0}, {2, 1}, {3, 0}});
    for (double x : {0.25, 1.0, 1.25, 1.5, 1.75, 2.5}) {
        const double expected = std::max(x <= 2 ? 0.5 : 0.0, x <= 2 ? std::max(0.0, x - 1) : 3 - x);
        double y = 0;
        for (std::size_t i = 1; i < acc.size(); ++i) {
            if (x >= acc[i - 1].x && x <= acc[i].x && acc[i].x > acc[i - 1].x) {
                y = acc[i - 1].y + (x - acc[i - 1].x) * (acc[i].y - acc[i - 1].y) / (acc[i].x - acc[i - 1].x);
            }
        }
        EXPECT_NEAR(y, expected, 1e-12) << x;
    }
}

TEST(Centroid, ClosedForms) {
    EXPECT_DOUBLE_EQ(Centroid({{0, 0}, {1, 1}, {2, 0}}), 1.0);
    // Right triangle rising from 0 to 3: centroid at two thirds.
    EXPECT_DOUBLE_EQ(Centroid({{0, 0}, {3, 1}}), 2.0);
    // Trapezoid (0,0) (1,1) (2,1) (4,0): area 2.5, moment 1/3 + 1.5 + 8/3 = 4.5.
    EXPECT_NEAR(Centroid({{0, 0}, {1, 1}, {2, 1}, {4, 0}}), 4.5 / 2.5, 1e-15);
    EXPECT_EQ(Centroid({}), 0.0);
}

TEST(Centroid, DefinedForShapesWithoutArea) {
    // All ordinates zero: the leftmost abscissa.
    EXPECT_EQ(Centroid({{-3, 0}, {5, 0}}), -3.0);
    // A single point, and points that all share one abscissa far from the origin.
    EXPECT_EQ(Centroid({{7, 0.5}}), 7.0);
    EXPECT_EQ(Centroid({{1e6, 0}, {1e6, 1}, {1e6, 0}}), 1e6);
    // Unordered points whose signed area cancels while their moment (-1/3) does not.
    EXPECT_EQ(Centroid({{0, 0}, {2, 2}, {0, 2}, {1, 2}}), 0.0);
    // Points that enclose a negative area (a shape walked right to left).
    EXPECT_EQ(Centroid({{2, 0}, {1, 1}, {0, 0}}), 0.0);
    // An area below 1e-6 with a moment above it is still a centre, not the fallback 99.9999.
    EXPECT_NEAR(Centroid({{99.9999, 0}, {100, 0.005}, {100.0001, 0}}), 100.0, 1e-5);
}

// The model of the inference tests: input X1 with N (-2,-1,0), Z (-1,0,1), P (0,1,2); output Y with
// triangles L (-2,-1,0), M (-1,0,1), H (0,1,2).
FuzzyModel ControllerModel(Method method) {
    FuzzyModel m = DefaultControllerModel();
    m.method = method;
    AddFunction(m, test::Function("N", 0, {{-2, 0}, {-1, 1}, {0, 0}}));
    AddFunction(m, test::Function("Z", 0, {{-1, 0}, {0, 1}, {1, 0}}));
    AddFunction(m, test::Function("P", 0, {{0, 0}, {1, 1}, {2, 0}}));
    AddFunction(m, test::Function("L", 3, {{-2, 0}, {-1, 1}, {0, 0}}));
    AddFunction(m, test::Function("M", 3, {{-1, 0}, {0, 1}, {1, 0}}));
    AddFunction(m, test::Function("H", 3, {{0, 0}, {1, 1}, {2, 0}}));
    for (const char* rule :
         {"ЕСЛИ X1 ЕСТЬ N ТО Y ЕСТЬ L", "ЕСЛИ X1 ЕСТЬ Z ТО Y ЕСТЬ M", "ЕСЛИ X1 ЕСТЬ P ТО Y ЕСТЬ H"}) {
        EXPECT_TRUE(ParseRule(m, rule).ok());
    }
    return m;
}

double OutputFor(FuzzyModel& m, double x) {
    m.variables[0].value = x;
    m.variables[3].value = 0;
    Infer(m);
    return m.variables[3].value;
}

TEST(Infer, BothMethodsOnHandCheckedInputs) {
    FuzzyModel dot = ControllerModel(Method::MaxDot);
    FuzzyModel min = ControllerModel(Method::MaxMin);
    // One rule fires fully: the centre of its triangle, under both methods.
    EXPECT_DOUBLE_EQ(OutputFor(dot, 0.0), 0.0);
    EXPECT_DOUBLE_EQ(OutputFor(min, 1.0), 1.0);
    // x = 0.5: M and H at 0.5 each. MAX_DOT: the union of two half triangles, symmetric about 0.5.
    EXPECT_NEAR(OutputFor(dot, 0.5), 0.5, 1e-12);
    EXPECT_NEAR(OutputFor(min, 0.5), 0.5, 1e-12);
    // x = 0.25: M at 0.75, H at 0.25; centroids of the envelopes by direct integration (SciPy quad):
    // MAX_MIN, M clipped at 0.75 and H at 0.25: 11/38; MAX_DOT, 0.75 M and 0.25 H: 25/116.
    EXPECT_NEAR(OutputFor(min, 0.25), 11.0 / 38, 1e-12);
    EXPECT_NEAR(OutputFor(dot, 0.25), 25.0 / 116, 1e-12);
}

TEST(Infer, ThresholdOfFiring) {
    FuzzyModel m = ControllerModel(Method::MaxDot);
    ClearRules(m);
    ASSERT_TRUE(ParseRule(m, "ЕСЛИ X1 ЕСТЬ P ТО Y ЕСТЬ H").ok());
    // P at 0.0009: below the threshold nothing fires and Y keeps its value.
    m.variables[0].value = 0.0009;
    m.variables[3].value = 42;
    Infer(m);
    EXPECT_EQ(m.variables[3].value, 42.0);
    m.variables[0].value = 0.001;
    Infer(m);
    EXPECT_NEAR(m.variables[3].value, 1.0, 1e-12);
}

TEST(Infer, DefaultModelKeepsValues) {
    FuzzyModel m = DefaultControllerModel();
    m.variables[3].value = 0;
    Infer(m);
    EXPECT_EQ(m.variables[3].value, 0.0);
}

TEST(Infer, UnsortedAndZeroAreaConsequentsGiveDefinedOutputs) {
    FuzzyModel m = ControllerModel(Method::MaxDot);
    // As a payload may hold it: the output triangle H listed right to left.
    m.functions[5].points = {{2, 0}, {1, 1}, {0, 0}};
    EXPECT_NEAR(OutputFor(m, 1.0), 1.0, 1e-12);
    // All-zero consequent: the leftmost abscissa.
    m.functions[5].points = {{3, 0}, {0.5, 0}};
    EXPECT_EQ(OutputFor(m, 1.0), 0.5);
    m.method = Method::MaxMin;
    EXPECT_EQ(OutputFor(m, 1.0), 0.5);
}

TEST(Infer, RobustOnClauseListsTheParserNeverMakes) {
    FuzzyModel m = ControllerModel(Method::MaxDot);
    // Consequents without a premise, a premise without a consequent, a term naming nothing.
    m.clauses = {{3, 5, kClauseConsequent},  {0, 2, 0},         {3, 5, kClauseConsequent}, {0, 99, 0},
                 {3, 99, kClauseConsequent}, {0, 2, kClauseAnd}};
    m.variables[0].value = 1.0;
    m.variables[3].value = 5;
    Infer(m);
    EXPECT_NEAR(m.variables[3].value, 1.0, 1e-12);
    // An output variable index that names nothing is ignored.
    m.clauses = {{0, 2, 0}, {9, 5, kClauseConsequent}};
    Infer(m);
    EXPECT_NEAR(m.variables[3].value, 1.0, 1e-12);
}

TEST(Infer, StepwiseEqualsWhole) {
    FuzzyModel whole = ControllerModel(Method::MaxMin);
    FuzzyModel steps = ControllerModel(Method::MaxMin);
    whole.variables[0].value = steps.variables[0].value = -0.3;
    Infer(whole);
    Fuzzify(steps);
    AccumulatorList acc;
    std::size_t cursor = 0;
    int rules = 0;
    while (cursor < steps.clauses.size()) {
        const double h = EvaluateAntecedent(steps, cursor);
        ApplyConsequents(steps, cursor, acc, h);
        ++rules;
    }
    EXPECT_EQ(rules, 3);
    ASSERT_EQ(acc.size(), 1u);
    Defuzzify(steps, acc);
    FreeAccumulators(acc);
    EXPECT_TRUE(acc.empty());
    EXPECT_EQ(steps.variables[3].value, whole.variables[3].value);
}

}  // namespace
}  // namespace mivo

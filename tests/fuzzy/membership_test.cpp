// Membership of a value in a function, and normalisation of entered points.
#include "fuzzy/membership.h"

#include <gtest/gtest.h>

#include "test_models.h"

namespace mivo {
namespace {

TEST(Membership, EvaluatesSegmentsWithTheLastOneDeciding) {
    const Shape trapezoid = {{0, 0}, {1, 1}, {2, 1}, {3, 0}};
    struct Case {
        double x, y;
    };
    // The ends of the function belong to it, and outside them the degree is 0.
    for (const Case c : {Case{-1, 0}, Case{0, 0}, Case{0.25, 0.25}, Case{1, 1}, Case{1.5, 1}, Case{2.5, 0.5},
                         Case{3, 0}, Case{3.5, 0}}) {
        EXPECT_DOUBLE_EQ(EvaluateFunction(trapezoid, c.x), c.y) << c.x;
    }
    // A vertical step: the upper end of the segment counts, and the later segment wins at the joint.
    const Shape step = {{0, 0}, {1, 0}, {1, 1}, {2, 1}};
    EXPECT_EQ(EvaluateFunction(step, 1.0), 1.0);
    // Points given right to left are segments all the same.
    EXPECT_DOUBLE_EQ(EvaluateFunction(Shape{{2, 0}, {0, 1}}, 0.5), 0.75);
    // Fewer than two points make no segment, so the degree is 0 even at the abscissa of a lone
    // point of height 1.
    EXPECT_EQ(EvaluateFunction(Shape{{0, 1}}, 0.0), 0.0);
    EXPECT_EQ(EvaluateFunction(Shape{}, 0.0), 0.0);
}

Shape Normalized(Shape points) {
    MembershipFunction f;
    f.points = std::move(points);
    NormalizeFunction(f);
    return f.points;
}

TEST(Membership, NormalisationTable) {
    struct Case {
        const char* what;
        Shape in, out;
    };
    // The cases fix the rules of normalisation: abscissas ascend at least 1e-4 apart, and an end
    // higher than 0.001 gets a zero point 1e-4 beyond it. Spreading measures from the neighbour
    // already moved: in 0, 0, 0.00005 the second point goes to 1e-4, so the third must go to 2e-4.
    const Case cases[] = {
        {"already normal", {{0, 0}, {1, 1}, {2, 0}}, {{0, 0}, {1, 1}, {2, 0}}},
        {"right to left is reversed", {{2, 0}, {1, 1}, {0, 0}}, {{0, 0}, {1, 1}, {2, 0}}},
        {"two coincident points become a narrow triangle",
         {{1, 0.5}, {1, 0.8}},
         {{1 - 1e-4, 0}, {1, 0.8}, {1 + 1e-4, 0}}},
        {"raised ends get zero points", {{0, 1}, {1, 1}}, {{-1e-4, 0}, {0, 1}, {1, 1}, {1 + 1e-4, 0}}},
        {"ends at 0.001 stay", {{0, 0.001}, {1, 1}, {2, 0.001}}, {{0, 0.001}, {1, 1}, {2, 0.001}}},
        {"close abscissas are spread", {{0, 0}, {0, 1}, {0.00005, 1}, {1, 0}}, {{0, 0}, {1e-4, 1}, {2e-4, 1}, {1, 0}}},
        {"a single raised point", {{5, 1}}, {{5 - 1e-4, 0}, {5, 1}, {5 + 1e-4, 0}}},
        {"no points", {}, {}},
    };
    for (const Case& c : cases) {
        const Shape got = Normalized(c.in);
        ASSERT_EQ(got.size(), c.out.size()) << c.what;
        for (std::size_t i = 0; i < got.size(); ++i) {
            // Shifted abscissas carry rounding error, about one unit in the last place near 5,
            // while ordinates are compared exactly.
            EXPECT_NEAR(got[i].x, c.out[i].x, 1e-15) << c.what << " point " << i;
            EXPECT_EQ(got[i].y, c.out[i].y) << c.what << " point " << i;
        }
    }
}

TEST(Membership, NormalizeAllDropsEmptyFunctions) {
    FuzzyModel m = DefaultControllerModel();
    AddFunction(m, test::Function("E", 0, {}));
    AddFunction(m, test::Function("R", 0, {{1, 1}, {0, 1}}));
    NormalizeAll(m);
    ASSERT_EQ(m.functions.size(), 1u);
    EXPECT_EQ(m.functions[0].name, "R");
    // R is reversed to run from 0 to 1, then both raised ends get a zero point: 2 + 2 = 4.
    EXPECT_EQ(m.functions[0].points.size(), 4u);
}

TEST(Membership, InsertAndRemove) {
    MembershipFunction f = test::Function("F", 0, {{0, 0}, {2, 0}});
    InsertPoint(f, 1, 1, 1);
    // An index past the end appends the point.
    InsertPoint(f, 99, 3, 0);
    EXPECT_EQ(f.points, (Shape{{0, 0}, {1, 1}, {2, 0}, {3, 0}}));
    FuzzyModel m = test::SmallModel();
    RemoveFunction(m, 0);
    EXPECT_EQ(m.functions[0].name, "NB");
    // An index that names no function is ignored, so the count stays at the 6 left by the first
    // removal.
    RemoveFunction(m, 99);
    EXPECT_EQ(m.functions.size(), 6u);
}

TEST(Model, NamesAreCutToTwelveCharacters) {
    FuzzyModel m;
    AddVariable(m, "ОченьДлинноеИмя");
    // The limit counts letters, not bytes: these 12 Cyrillic letters take 24 bytes in UTF-8, and a
    // cut at 12 bytes would leave only six. In the model file, twelve one-byte letters exactly
    // fill the name field after its length byte.
    EXPECT_EQ(m.variables[0].name, "ОченьДлинное");
    EXPECT_EQ(CutName("ABCDEFGHIJKLMN"), "ABCDEFGHIJKL");
    EXPECT_EQ(CutName("short"), "short");
}

}  // namespace
}  // namespace mivo

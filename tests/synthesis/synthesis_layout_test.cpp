// The cells of synthesised chains: single links, the three groups, the regulator's input, the wrap to
// a new row, and chains that compile and run.
#include "synthesis/synthesis_layout.h"

#include <gtest/gtest.h>

#include <cmath>

#include "blocks/block_library.h"
#include "model/compiler.h"
#include "model/error_state.h"
#include "model/part_registry.h"
#include "model/run.h"
#include "model/schema.h"

namespace mivo {
namespace {

// Lays out element lists with LayOutChain and compares the schema with hand-written cell tables.
// Line, Through and Link make the table entries, ExpectCells checks them against the schema, and
// CountCells shows that nothing was placed beyond them. Groups are also compiled, and the two
// wrapped chains are run by SteadyOutput to show that the signal gets through the turn to the next
// row. Sides of a cell are single bits, so a cell's segments and arrows are written as sums of
// sides.
constexpr std::uint8_t T = 1 << kTop, L = 1 << kLeft, B = 1 << kBottom, R = 1 << kRight;
// The dot of a branching point is kept among the arrow bits, so it is joined to the arrows and not
// to the segments.
constexpr std::uint8_t Dot = ConnectionCell::kJunctionDot;

class SynthesisLayoutTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InstallBlockLibrary(); }
    void TearDown() override { ClearError(); }
};

// What one cell must hold: a connection cell by its segments and arrows, or a block by its type and
// its first parameter.
struct Expected {
    int col, row;
    int type;  // kConnectionCellCode or a block type
    // These two are compared only where the schema holds a connection cell.
    std::uint8_t segments = 0, arrows = 0;
    double param = 0.0;
};

// Segments name the sides the line touches and arrows the sides where the signal leaves. Line(5,
// 0, L | B, B) is a corner entered from the left and left downwards.
Expected Line(int col, int row, std::uint8_t segments, std::uint8_t arrows) {
    return {col, row, kConnectionCellCode, segments, arrows, 0.0};
}
Expected Through(int col, int row) { return Line(col, row, L | R, R); }
Expected Link(int col, int row, int type, double param = 0.0) { return {col, row, type, 0, 0, param}; }

// Only the cells listed are looked at, so a stray cell elsewhere goes unseen unless the caller
// also counts. A missing part or a wrong type ends the check at that cell, since its other values
// would mean nothing.
void ExpectCells(const Schema& schema, const std::vector<Expected>& cells) {
    for (const Expected& e : cells) {
        SCOPED_TRACE("cell (" + std::to_string(e.col) + ", " + std::to_string(e.row) + ")");
        const Part* part = schema.At(e.col, e.row);
        ASSERT_TRUE(part);
        ASSERT_EQ(part->typeCode, e.type);
        // Connection cells are compared by their line bits. Blocks are compared by the first
        // parameter, and a block without parameters by its type alone.
        if (const auto* line = dynamic_cast<const ConnectionCell*>(part)) {
            EXPECT_EQ(int{line->segments}, e.segments);
            EXPECT_EQ(int{line->arrows}, e.arrows);
        } else if (const auto* block = dynamic_cast<const ParamBlock*>(part); block && block->paramCount > 0) {
            EXPECT_DOUBLE_EQ(block->params[0], e.param);
        }
    }
}

// The comparison with null adds 1 for each occupied cell, blocks and connection cells alike.
int CountCells(const Schema& schema) {
    int n = 0;
    for (int col = 0; col < kFieldSize; ++col)
        for (int row = 0; row < kFieldSize; ++row) n += schema.At(col, row) != nullptr;
    return n;
}

TEST_F(SynthesisLayoutTest, EmptyListGivesAnEmptySchema) {
    auto schema = LayOutChain({}, {});
    ASSERT_TRUE(schema);
    EXPECT_EQ(CountCells(*schema), 0);
    // With no input line laid, there is no cell for point A to sit on.
    EXPECT_FALSE(schema->viewPoints[0].marked);
}

TEST_F(SynthesisLayoutTest, SingleLinksFollowTheInputLine) {
    // The input line takes column 1 and each link takes two columns, its block and the line after
    // it. Two links therefore end at column 5 and fill 1 + 2 * 2 = 5 cells.
    auto schema = LayOutChain({{kProportionalCode, {2, 0, 0, 0}, {}}, {kAperiodicCode, {3, 4, 0, 0}, {}}}, {});
    ASSERT_TRUE(schema);
    ExpectCells(*schema, {Through(1, 1), Link(2, 1, kProportionalCode, 2), Through(3, 1), Link(4, 1, kAperiodicCode, 3),
                          Through(5, 1)});
    EXPECT_EQ(CountCells(*schema), 5);
    // ExpectCells reads only the first parameter, so the gain is checked separately.
    EXPECT_DOUBLE_EQ(dynamic_cast<const ParamBlock&>(*schema->At(4, 1)).params[1], 4.0);
    const auto& a = schema->viewPoints[0];
    const auto& b = schema->viewPoints[1];
    EXPECT_TRUE(a.marked && a.col == 1 && a.row == 1);
    EXPECT_TRUE(b.marked && b.col == 5 && b.row == 1);
}

TEST_F(SynthesisLayoutTest, GroupsByTheirTables) {
    // Each group branches at column 2, adds its paths in the summator at (5, 1) and leaves through
    // (6, 1). In P+D+DD the upper path is shared: after the differentiator of 3 it splits at (3,
    // 0), one part going down as 3s and the other through the differentiator of 1/3, which makes
    // s^2. The proportional path of 2 runs along row 2.
    const struct {
        const char* what;
        SynthesisElement group;
        std::vector<Expected> cells;
    } cases[] = {
        {"PID",
         {kPidGroupCode, {3, 2, 1, 0}, {}},
         {Line(2, 1, T | L | B | R, T | B | R | Dot), Line(2, 0, B | R, R), Line(2, 2, T | R, R),
          Link(3, 0, kProportionalCode, 3), Link(3, 1, kIntegratorCode, 2), Link(3, 2, kDifferentiatorCode, 1),
          Through(4, 0), Through(4, 1), Through(4, 2), Line(5, 0, L | B, B), Link(5, 1, kPositiveSummatorCode),
          Line(5, 2, L | T, T), Through(6, 1)}},
        {"PI",
         {kPiGroupCode, {10, 10, 0, 0}, {}},
         {Line(2, 1, T | L | R, T | R | Dot), Line(2, 0, B | R, R), Link(3, 0, kProportionalCode, 10),
          Link(3, 1, kIntegratorCode, 10), Through(4, 0), Through(4, 1), Line(5, 0, L | B, B),
          Link(5, 1, kPositiveSummatorCode), Through(6, 1)}},
        {"P+D+DD",
         {kPddGroupCode, {2, 3, 1.0 / 3, 0}, {}},
         {Line(2, 1, T | L | B, T | B | Dot), Link(2, 0, kDifferentiatorCode, 3), Link(2, 2, kProportionalCode, 2),
          Line(3, 0, L | B | R, B | R | Dot), Line(3, 1, T | R, R), Through(3, 2),
          Link(4, 0, kDifferentiatorCode, 1.0 / 3), Through(4, 1), Through(4, 2), Line(5, 0, L | B, B),
          Link(5, 1, kPositiveSummatorCode), Line(5, 2, L | T, T), Through(6, 1)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto schema = LayOutChain({c.group}, {});
        ASSERT_TRUE(schema);
        ExpectCells(*schema, c.cells);
        EXPECT_EQ(CountCells(*schema), static_cast<int>(c.cells.size()) + 1);  // and the input line
        // Matching cells alone do not show that the lines join up, so the layout must also pass
        // the compiler without leaving an error code.
        Compile(*schema);
        EXPECT_EQ(errorCode, 0);
    }
}

TEST_F(SynthesisLayoutTest, RegulatorStartsWithTheComparisonAndLeavesOutRelays) {
    ChainOptions options;
    options.regulator = true;
    // The element of type 21 leaves no cell behind: the integrator stands at column 4, directly
    // after the comparison. The line at (2, 2) leads the feedback up into the summator from below.
    auto schema = LayOutChain({{21, {1, -1, 0, 0}, {}}, {kIntegratorCode, {5, 0, 0, 0}, {}}}, options);
    ASSERT_TRUE(schema);
    ExpectCells(*schema, {Through(1, 1), Link(2, 1, kNegativeSummatorBottomCode), Line(2, 2, T | B, T), Through(3, 1),
                          Link(4, 1, kIntegratorCode, 5), Through(5, 1)});
    EXPECT_EQ(CountCells(*schema), 6);
}

TEST_F(SynthesisLayoutTest, RegulatorOfOnePddGroupIsTheFixedArrangement) {
    ChainOptions options;
    options.regulator = true;
    options.regulatorTime = 0.5;
    auto schema = LayOutChain({{kPddGroupCode, {2, 3, 0.25, 0}, {}}}, options);
    ASSERT_TRUE(schema);
    // The group stands for 2 + 3s + 3 * 0.25 s^2. Divided by s it gives the proportional, integral
    // and differential parts 3, 2 and 0.75, and the blocks at column 8 hold ten times these: 30,
    // 20 and 7.5. The feedback line on row 2 serves both summators, going up into the first and
    // through a differentiator into the second.
    ExpectCells(*schema, {Through(1, 1),
                          Link(2, 1, kNegativeSummatorBottomCode),
                          Line(2, 2, T | B | R, T | R | Dot),
                          Through(3, 1),
                          Through(3, 2),
                          Link(4, 1, kForcingLinkCode, 0.05),
                          Link(4, 2, kDifferentiatorCode, 1),
                          Through(5, 1),
                          Through(5, 2),
                          Link(6, 1, kNegativeSummatorBottomCode),
                          Line(6, 2, L | T, T),
                          Line(7, 0, B | R, R),
                          Line(7, 1, T | L | B | R, T | B | R | Dot),
                          Line(7, 2, T | R, R),
                          Link(8, 0, kProportionalCode, 30),
                          Link(8, 1, kIntegratorCode, 20),
                          Link(8, 2, kDifferentiatorCode, 7.5),
                          Through(9, 0),
                          Through(9, 1),
                          Through(9, 2),
                          Line(10, 0, L | B, B),
                          Link(10, 1, kPositiveSummatorCode),
                          Line(10, 2, L | T, T),
                          Through(11, 1)});
    EXPECT_DOUBLE_EQ(dynamic_cast<const ParamBlock&>(*schema->At(4, 1)).params[1], 2.0);  // 1/t
    EXPECT_EQ(schema->viewPoints[1].col, 11);
}

// Runs the compiled chain a few steps from a constant input of 1 before it and returns its output.
double SteadyOutput(Schema& schema) {
    // The generator goes into the free cell left of the input line, and has to be there before
    // compiling so that it is part of the compiled chain.
    schema.Put(0, 1, CreatePart(kConstantGeneratorCode));
    // Both calls return something that converts to true on failure, hence EXPECT_FALSE. The order
    // matters: compile, choose the step, reset, and only then tick.
    EXPECT_FALSE(CompileForRun(schema));
    EXPECT_FALSE(ChooseStep(schema));
    ResetAll(schema);
    // A few ticks are enough because the chains run here hold only proportional paths with
    // non-zero gain, so the output does not have to settle.
    for (int i = 0; i < 3; ++i) TickAll(schema);
    const ViewPoint& end = schema.viewPoints[1];
    const Block* block = end.block;
    EXPECT_TRUE(block);
    // The missing block was already recorded as a failure above; returning 0 avoids reading
    // through a null pointer.
    return block ? block->output : 0.0;
}

TEST_F(SynthesisLayoutTest, LongChainOfLinksWrapsAlongTheRowBelow) {
    // The last three of the 100 links go on row 5 at columns 2, 4 and 6, so the chain ends with
    // the line at (7, 5).
    ElementList elements(100, {kProportionalCode, {1.01, 0, 0, 0}, {}});
    auto schema = LayOutChain(elements, {});
    ASSERT_TRUE(schema);
    // 97 links fill columns 2 to 195 of row 1; the 98th wraps at column 196.
    ExpectCells(*schema, {Line(196, 1, L | B, B), Line(196, 2, T | L, L), Line(195, 2, L | R, L), Line(2, 2, L | R, L),
                          Line(1, 2, B | R, B), Line(1, 3, T | B, B), Line(1, 4, T | B, B), Line(1, 5, T | R, R),
                          Link(2, 5, kProportionalCode, 1.01), Through(7, 5)});
    EXPECT_EQ(schema->viewPoints[1].row, 5);
    // Each link multiplies by 1.01, so a link lost or doubled at the turn would change the power
    // and show up here.
    EXPECT_NEAR(SteadyOutput(*schema), std::pow(1.01, 100), 1e-9);
}

// A row of PID groups holds cells on the row below; the way back runs one row lower so that none of
// them is overwritten.
TEST_F(SynthesisLayoutTest, WrapAfterGroupsKeepsTheirCells) {
    // A group is five columns wide, so 39 of them take 195 columns and the last one starts at 2 +
    // 38 * 5 = 192. Its lower path is on row 2, at (192, 2) and (193, 2), which is why the line
    // back to the left uses row 3.
    ElementList elements(39, {kPidGroupCode, {1, 0, 0, 0}, {}});  // Kp = 1: each group passes its input
    elements.push_back({kProportionalCode, {2, 0, 0, 0}, {}});
    auto schema = LayOutChain(elements, {});
    ASSERT_TRUE(schema);
    // The groups take columns 2 to 196; the link after them wraps at column 197.
    ExpectCells(*schema, {Link(193, 2, kDifferentiatorCode, 0), Line(192, 2, T | R, R), Line(197, 1, L | B, B),
                          Line(197, 2, T | B, B), Line(197, 3, T | L, L), Line(2, 3, L | R, L), Line(1, 3, B | R, B),
                          Line(1, 4, T | B, B), Line(1, 5, T | R, R), Link(2, 5, kProportionalCode, 2)});
    EXPECT_NEAR(SteadyOutput(*schema), 2.0, 1e-12);
}

TEST_F(SynthesisLayoutTest, ChainBeyondTheFieldIsRefused) {
    // 97 links a row on rows 1, 5, ..., 197: the field holds 50 rows of them and no more.
    EXPECT_TRUE(LayOutChain(ElementList(97 * 50, {kProportionalCode, {1, 0, 0, 0}, {}}), {}));
    // Rows are four apart, so the fiftieth is 1 + 49 * 4 = 197. One more link would need row 201,
    // and the whole chain is refused with a null schema rather than cut short.
    auto schema = LayOutChain(ElementList(97 * 50 + 1, {kProportionalCode, {1, 0, 0, 0}, {}}), {});
    EXPECT_FALSE(schema);
    EXPECT_EQ(errorCode, 32);
}

}  // namespace
}  // namespace mivo

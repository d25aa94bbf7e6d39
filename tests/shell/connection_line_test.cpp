// Lines drawn with the rubber line: straightening, the cells they make, junctions, crossings, refusals.
#include "shell/logic/connection_line.h"

#include "blocks/block_library.h"
#include "model/compiler.h"
#include "model/part_registry.h"
#include "model/project_file.h"
#include "shell/logic/schema_edits.h"
#include "support/schema_drawing.h"
#include "support/scripted_user_interface.h"

#include <gtest/gtest.h>

namespace mivo {
namespace {

using testing::DrawSchema;
using testing::LineAt;

// Plans a line between two cells, draws it into a schema and checks the connection cells it
// leaves. Most tests parse a text drawing in which numbers are type codes and letters are line
// sides, call Draw, and read back the segment and arrow masks of single cells through MasksAt.
// Refusals are checked by comparing the project bytes before and after. The last two tests need
// the installed block library, because they compile a drawn loop and place parts by type code.
struct Masks {
    int segments;
    int arrows;
};

Masks MasksAt(Schema& schema, int col, int row) {
    const ConnectionCell& line = LineAt(schema, col, row);
    return {line.segments, line.arrows};
}

// Asks in the order plan, permission, drawing, so a refused line returns false before DrawLine has
// touched the schema. A line without length has no plan and is refused too.
bool Draw(Schema& schema, CellPosition from, CellPosition to) {
    const auto plan = PlanLine(from, to);
    if (!plan || !CanDrawLine(schema, *plan)) return false;
    DrawLine(schema, *plan);
    return true;
}

TEST(ConnectionLine, Straightening) {
    const CellPosition start{10, 10};
    // Three columns against one row: the longer displacement wins and the end falls back to the
    // start's row.
    EXPECT_EQ(StraightenedEnd(start, {13, 11}), (CellPosition{13, 10}));
    EXPECT_EQ(StraightenedEnd(start, {9, 14}), (CellPosition{10, 14}));
    EXPECT_EQ(StraightenedEnd(start, {12, 8}), (CellPosition{10, 8}));  // equal: vertical
    EXPECT_FALSE(PlanLine(start, start));
    // One column right, four rows up: the column is dropped, which leaves a line of length 4 whose
    // fourth cell is at row 10 - 4 = 6.
    const auto up = PlanLine(start, {11, 6});
    ASSERT_TRUE(up);
    EXPECT_EQ(up->direction, kTop);
    EXPECT_EQ(up->length, 4);
    EXPECT_EQ(LineCell(*up, 4), (CellPosition{10, 6}));
    EXPECT_EQ(PlanLine(start, {4, 9})->direction, kLeft);
}

TEST(ConnectionLine, BetweenTwoBlocksMakesTwoCellsPointingRight) {
    auto schema = DrawSchema("0 . . 6");
    ASSERT_TRUE(Draw(*schema, {0, 0}, {3, 0}));
    for (int col : {1, 2}) {
        const Masks m = MasksAt(*schema, col, 0);
        EXPECT_EQ(m.segments, 1 << kLeft | 1 << kRight) << col;
        EXPECT_EQ(m.arrows, 1 << kRight) << col;
    }
    EXPECT_EQ(schema->At(0, 0)->typeCode, 0);  // both blocks are stepped over
    EXPECT_EQ(schema->At(3, 0)->typeCode, 6);
}

TEST(ConnectionLine, EndingInAnEmptyCellLeavesAnIncomingStub) {
    auto schema = DrawSchema("0 . .");
    ASSERT_TRUE(Draw(*schema, {0, 0}, {2, 0}));
    const Masks end = MasksAt(*schema, 2, 0);
    // Only the side the line came in by is set. An arrow marks a way out, and nothing leaves this
    // cell yet.
    EXPECT_EQ(end.segments, 1 << kLeft);
    EXPECT_EQ(end.arrows, 0);
}

TEST(ConnectionLine, BranchOutOfALineMakesAJunctionWithADot) {
    auto schema = DrawSchema(
        "0 lR lR 6\n"
        ". . . .\n"
        ". . 6 .");
    ASSERT_TRUE(Draw(*schema, {2, 0}, {2, 2}));
    const Masks branch = MasksAt(*schema, 2, 0);
    EXPECT_EQ(branch.segments, 1 << kLeft | 1 << kRight | 1 << kBottom);
    // The old arrow to the right stays and the branch adds one downwards. The dot is a further bit
    // in the same arrows mask, so it has to be part of the comparison.
    EXPECT_EQ(branch.arrows, 1 << kRight | 1 << kBottom | ConnectionCell::kJunctionDot);
    EXPECT_TRUE(LineAt(*schema, 2, 0).IsValid());
}

TEST(ConnectionLine, CrossingALineMakesACrossingWithoutADot) {
    auto schema = DrawSchema(
        ". . 0 . .\n"
        "0 lR . lR 6\n"
        ". . 6 . .");
    Draw(*schema, {1, 1}, {3, 1});  // closes the horizontal line through (2, 1)
    ASSERT_TRUE(Draw(*schema, {2, 0}, {2, 2}));
    const ConnectionCell& crossing = LineAt(*schema, 2, 1);
    // All four side bits are set, two from each line. With no dot the two signals pass each other
    // without joining.
    EXPECT_EQ(crossing.segments, 0x0F);
    EXPECT_FALSE(crossing.HasDot());
    EXPECT_TRUE(crossing.IsCrossing());
}

TEST(ConnectionLine, RefusedWhereItWouldRunAgainstAnExistingLine) {
    struct Case {
        const char* drawing;
        CellPosition from, to;
    };
    const Case cases[] = {
        // The last cell already takes its signal from the left; a second input from above is refused.
        {". 0 .\n0 lR 6\n. . .", {1, 0}, {1, 1}},
        // Leaving a cell through the input end of its line.
        {"0 lR lR 6", {2, 0}, {0, 0}},
        // Entering a cell through one of its outputs.
        {". . .\n0 lB .\n. 6 .\n. . .", {1, 3}, {1, 0}},
    };
    for (const Case& c : cases) {
        auto schema = DrawSchema(c.drawing);
        // Taken after parsing, so equal bytes show that a refusal leaves no cells half drawn.
        const auto before = ProjectBytes(*schema);
        EXPECT_FALSE(Draw(*schema, c.from, c.to)) << c.drawing;
        EXPECT_EQ(ProjectBytes(*schema), before) << c.drawing;
    }
}

TEST(ConnectionLine, ADrawnLoopCompiles) {
    InstallBlockLibrary();
    testing::ScriptedUserInterface ui;
    // Generator, summator, gain; the gain's output runs back under the loop into the summator's bottom.
    auto schema = DrawSchema("0 . 2 . 6 . .");
    ASSERT_TRUE(Draw(*schema, {0, 0}, {2, 0}));
    ASSERT_TRUE(Draw(*schema, {2, 0}, {4, 0}));
    ASSERT_TRUE(Draw(*schema, {4, 0}, {6, 0}));
    // Starts in the cell that the line from (4, 0) to (6, 0) has just made, so it must be drawn
    // after that line.
    ASSERT_TRUE(Draw(*schema, {5, 0}, {5, 2}));
    ASSERT_TRUE(Draw(*schema, {5, 2}, {2, 2}));
    ASSERT_TRUE(Draw(*schema, {2, 2}, {2, 0}));
    MarkPoint(*schema, 0, 5, 0);
    Compile(*schema);
    EXPECT_EQ(errorCode, 0) << CurrentFault().Describe();
}

TEST(SchemaEdits, PlaceThenDeleteUnmarksThePointOnTheCell) {
    InstallBlockLibrary();
    auto schema = NewSchema();
    EXPECT_EQ(PlaceOrDeletePart(*schema, 3, 4, 6), PlaceResult::Placed);
    EXPECT_EQ(schema->At(3, 4)->typeCode, 6);
    EXPECT_TRUE(schema->modified);
    MarkPoint(*schema, 1, 3, 4);
    EXPECT_EQ(PointOnCell(*schema, 3, 4), 1);
    // The same call toggles: on an occupied cell it deletes, even though the type asked for is the
    // one already there.
    EXPECT_EQ(PlaceOrDeletePart(*schema, 3, 4, 6), PlaceResult::Deleted);
    EXPECT_EQ(schema->At(3, 4), nullptr);
    EXPECT_EQ(PointOnCell(*schema, 3, 4), -1);
    EXPECT_EQ(PlaceOrDeletePart(*schema, 3, 4, 31), PlaceResult::Refused);  // not a type
    // Columns end at 199, so 200 is the first one outside the field.
    EXPECT_EQ(PlaceOrDeletePart(*schema, 200, 4, 6), PlaceResult::Refused);
}

}  // namespace
}  // namespace mivo

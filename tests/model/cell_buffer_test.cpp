// Regions copied, deleted and pasted through the buffer; schemas copied and cleared; view point records.
#include "model/cell_buffer.h"
#include "model/part_registry.h"
#include "model/schema.h"
#include "support/schema_drawing.h"

#include <gtest/gtest.h>

namespace mivo {
namespace {

// The type code, segments and parameters of a cell, enough to compare two fields.
std::string Describe(const Part* part) {
    // An empty cell is written as a dot, as in the drawings.
    if (!part) return ".";
    std::string s = std::to_string(part->typeCode);
    if (auto* line = dynamic_cast<const ConnectionCell*>(part))
        s += ":" + std::to_string(line->segments) + "/" + std::to_string(line->arrows);
    if (auto* params = dynamic_cast<const ParamBlock*>(part))
        for (std::size_t i = 0; i < params->paramCount; ++i) s += ":" + std::to_string(params->params[i]);
    if (auto* comment = dynamic_cast<const CommentCell*>(part)) s += ":" + comment->text;
    return s;
}

// Prints one line per row with a space after each cell, the last one included, which is why the
// expected strings have a space before every line break.
std::string Region(const Schema& schema, int col, int row, int cols, int rows) {
    std::string s;
    for (int r = row; r < row + rows; ++r) {
        for (int c = col; c < col + cols; ++c) s += Describe(schema.At(c, r)) + " ";
        s += "\n";
    }
    return s;
}

// Mixes blocks, lines, a junction, a terminal and a comment, so that a copy has to carry several
// kinds of payload. The drawing's corner goes to column 10, row 20, and it covers columns 10 to 14
// and rows 20 to 22.
std::unique_ptr<Schema> Sample() {
    auto schema = testing::DrawSchema(
        "0 lR 1 lR 6\n"
        ". . tB . #\n"
        "M1 lRB* 7 . 20",
        10, 20);
    // The comment's text is set by hand after drawing. The `#` in the fifth column of the second
    // row lands on 10 + 4, 20 + 1, and the unchecked cast relies on that, so moving it in the
    // drawing means changing this position.
    dynamic_cast<CommentCell*>(schema->At(14, 21))->text = "ПИ-регулятор";
    return schema;
}

TEST(CellBuffer, CopyAndPasteRoundTrip) {
    auto schema = Sample();
    const std::string original = Region(*schema, 10, 20, 5, 3);
    CellBuffer buffer;
    buffer.CopyRegion(*schema, {14, 22, 10, 20});  // corners in either order
    // These are the last offsets inside the region, not its size: 14 - 10 = 4 for five columns and
    // 22 - 20 = 2 for three rows.
    EXPECT_EQ(buffer.lastCol(), 4);
    EXPECT_EQ(buffer.lastRow(), 2);

    auto target = NewSchema();
    ASSERT_TRUE(buffer.CanPaste(100, 100));
    buffer.PasteRegion(*target, 100, 100);
    EXPECT_EQ(Region(*target, 100, 100, 5, 3), original);
    buffer.PasteRegion(*target, 0, 0);  // the content stays for another paste
    EXPECT_EQ(Region(*target, 0, 0, 5, 3), original);
    EXPECT_EQ(Region(*schema, 10, 20, 5, 3), original);  // copying left the source alone
}

TEST(CellBuffer, RecordsAreTypeCodeAndPayloadRowByRow) {
    auto schema = testing::DrawSchema("lR 6\n. 0", 0, 0);
    CellBuffer buffer;
    buffer.CopyRegion(*schema, {0, 0, 1, 1});
    // row 0: line 0x3000 + 2 bytes, block 6 (no parameters); row 1: empty, block 0.
    const std::vector<std::uint8_t> expected = {0x00, 0x30, 0x0A, 0x08, 0x06, 0x00, 0xFF, 0xFF, 0x00, 0x00};
    // Codes are stored low byte first, so 0x3000 appears as 00 30, and an empty cell is the code
    // FF FF with no payload. The four cells take 4 + 2 + 2 + 2 = 10 bytes.
    EXPECT_EQ(buffer.data(), expected);
}

TEST(CellBuffer, PastingOverwritesEveryTargetCellIncludingEmptyOnes) {
    auto schema = testing::DrawSchema("6 .\n. 6");
    CellBuffer buffer;
    buffer.CopyRegion(*schema, {0, 0, 1, 1});
    auto target = testing::DrawSchema("0 0\n0 0");
    buffer.PasteRegion(*target, 0, 0);
    EXPECT_EQ(Region(*target, 0, 0, 2, 2), "6 . \n. 6 \n");
}

TEST(CellBuffer, CanPasteOnlyInsideTheField) {
    CellBuffer buffer;
    EXPECT_FALSE(buffer.CanPaste(0, 0));  // nothing copied yet
    auto schema = NewSchema();
    // Copies ten empty cells, which still count as content. The last offset is 9, so a paste at
    // column 190 ends on 199, the edge of the field, while one at 191 would reach 200.
    buffer.CopyRegion(*schema, {0, 0, 9, 0});
    EXPECT_TRUE(buffer.CanPaste(190, 199));
    EXPECT_FALSE(buffer.CanPaste(191, 0));
    EXPECT_FALSE(buffer.CanPaste(0, 200));
    EXPECT_FALSE(buffer.CanPaste(-1, 0));
    buffer.PasteRegion(*schema, 191, 0);  // refused, and harmless
}

TEST(CellBuffer, PastingOverAMarkedCellRemovesTheMark) {
    auto schema = Sample();
    // Point 0 lies on a cell that is only read, point 1 on one that is overwritten: the region is
    // three columns wide, so a paste at column 48 ends exactly on column 50.
    testing::MarkPoint(*schema, 0, 11, 20);
    testing::MarkPoint(*schema, 1, 50, 50);
    CellBuffer buffer;
    buffer.CopyRegion(*schema, {10, 20, 12, 20});
    buffer.PasteRegion(*schema, 48, 50);
    EXPECT_EQ(schema->viewPoints[0].marked, 1);  // elsewhere: untouched
    EXPECT_EQ(schema->viewPoints[1].marked, 0);
}

TEST(CellBuffer, DeleteRegionUnmarksAndEmpties) {
    auto schema = Sample();
    testing::MarkPoint(*schema, 2, 11, 20);
    testing::MarkPoint(*schema, 3, 13, 20);
    // Both corners are inclusive: columns 10 and 11 are emptied and column 12 stays. Point 2 at
    // column 11 therefore loses its mark, and point 3 at column 13 keeps it.
    DeleteRegion(*schema, {10, 20, 11, 22});
    EXPECT_EQ(Region(*schema, 10, 20, 2, 3), ". . \n. . \n. . \n");
    EXPECT_EQ(schema->At(12, 20)->typeCode, 1);
    EXPECT_EQ(schema->viewPoints[2].marked, 0);
    EXPECT_EQ(schema->viewPoints[3].marked, 1);
}

TEST(Schema, NewSchemaDefaults) {
    auto schema = NewSchema();
    // A new schema is its own origin, whereas a copy points back to the schema it was taken from.
    EXPECT_EQ(schema->origin, schema.get());
    EXPECT_EQ(schema->step, 0.01);
    EXPECT_EQ(schema->autoStep, 1);
    EXPECT_EQ(schema->head, nullptr);
    EXPECT_EQ(schema->viewPoints[1].colour, Rgb(255, 0, 0));
    EXPECT_EQ(schema->viewPoints[4].colour, Rgb(0, 128, 0));
    EXPECT_EQ(schema->viewPoints[6].colour, Rgb(255, 0, 255));
    EXPECT_EQ(schema->viewPoints[11].colour, kBlack);
    for (const auto& p : schema->viewPoints) {
        EXPECT_EQ(p.marked, 0);
        EXPECT_EQ(p.shown, 1);
        EXPECT_EQ(p.scaleMax, 1.0);
    }
    // Positions outside the field of 200 by 200 cells read as empty, so callers may probe past an
    // edge.
    EXPECT_EQ(schema->At(-1, 0), nullptr);
    EXPECT_EQ(schema->At(0, 200), nullptr);
}

TEST(Schema, CopyIsDeepAndKeepsTheOrigin) {
    auto schema = Sample();
    // These three fields are set away from their defaults so that the copy shows which are carried
    // over: the step is, while autoStep and modified return to 1 and 0.
    schema->step = 0.002;
    schema->autoStep = 0;
    schema->modified = 1;
    testing::MarkPoint(*schema, 4, 11, 20);
    auto copy = CopySchema(*schema);
    EXPECT_EQ(Region(*copy, 10, 20, 5, 3), Region(*schema, 10, 20, 5, 3));
    // The cells look the same but are separate objects, so editing the copy cannot touch the
    // source.
    EXPECT_NE(copy->At(10, 20), schema->At(10, 20));
    EXPECT_EQ(copy->origin, schema.get());
    EXPECT_EQ(copy->step, 0.002);
    EXPECT_EQ(copy->autoStep, 1);
    EXPECT_EQ(copy->modified, 0);
    EXPECT_EQ(copy->viewPoints[4].col, 11);
    EXPECT_EQ(copy->viewPoints[4].marked, 1);
}

TEST(Schema, ClearEmptiesEveryCellAndZeroesThePoints) {
    auto schema = Sample();
    ClearSchema(*schema);
    EXPECT_EQ(Region(*schema, 10, 20, 5, 3), ". . . . . \n. . . . . \n. . . . . \n");
    // Clearing writes zeros and does not restore the defaults of NewSchema: point 1 loses its red,
    // and the points are neither shown nor scaled. A cleared schema therefore differs from a new
    // one.
    EXPECT_EQ(schema->viewPoints[1].colour, 0u);
    EXPECT_EQ(schema->viewPoints[0].shown, 0);
    EXPECT_EQ(schema->viewPoints[0].scaleMax, 0.0);
}

TEST(ViewPointRecord, ThirtyTwoBytesFieldByField) {
    ViewPoint point;
    // The two bytes of each value differ, so a swapped byte order would show in the record.
    point.col = 0x0102;
    point.row = 0x0304;
    point.marked = 1;
    point.shown = 0;
    point.colour = Rgb(0x11, 0x22, 0x33);
    point.scaleMin = -1.0;
    point.scaleMax = 2.0;
    ByteWriter out(true);
    WriteViewPoint(out, point);
    const std::vector<std::uint8_t> expected = {
        0x02, 0x01, 0x04, 0x03, 0, 0, 0,    0,    1, 0, 0, 0, 0x11, 0x22, 0x33, 0x00,
        0,    0,    0,    0,    0, 0, 0xF0, 0xBF, 0, 0, 0, 0, 0,    0,    0x00, 0x40,
    };
    EXPECT_EQ(out.bytes(), expected);

    ByteReader in(out.bytes());
    const ViewPoint back = ReadViewPoint(in);
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(back.col, point.col);
    EXPECT_EQ(back.row, point.row);
    // The block pointer is not restored from the record. It stays null until a compile links the
    // point to its producer again.
    EXPECT_EQ(back.block, nullptr);
    EXPECT_EQ(back.colour, point.colour);
    EXPECT_EQ(back.scaleMin, -1.0);
    EXPECT_EQ(back.scaleMax, 2.0);

    // One byte short of the 32. The reader reports this through ok(), so whoever reads a point
    // must check it before using the result.
    ByteReader cut(out.bytes().data(), 31);
    ReadViewPoint(cut);
    EXPECT_FALSE(cut.ok());
}

}  // namespace
}  // namespace mivo

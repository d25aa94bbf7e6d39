// The registry of type codes and the common behaviour of part kinds: payloads, inputs, editors.
#include "model/part_registry.h"
#include "support/recording_canvas.h"

#include <gtest/gtest.h>

namespace mivo {
namespace {

// Each table row is checked against the part that CreatePart makes from its code, so a row and its
// class cannot drift apart unnoticed. The fixed count of 64 means that adding or removing a type
// needs a change here as well.
TEST(PartRegistry, EveryCodeIsMadeWithItsRegistryData) {
    ASSERT_EQ(PartTypes().size(), 64u);
    for (const PartType& type : PartTypes()) {
        auto part = CreatePart(type.code);
        ASSERT_TRUE(part) << type.code;
        EXPECT_EQ(part->typeCode, type.code);
        EXPECT_EQ(part->GetName(), type.name) << type.code;
        EXPECT_EQ(part->EditorKind(), type.editorKind) << type.code;
        Block* block = AsBlock(part.get());
        // AsBlock has to give null exactly for the rows with kNoBlockClass. Comparing the two
        // conditions catches a block missing from the table as well as a cell wrongly given a
        // block class.
        EXPECT_EQ(block != nullptr, type.blockClass != kNoBlockClass) << type.code;
        if (block) {
            EXPECT_EQ(block->blockClass, type.blockClass) << type.code;
            EXPECT_EQ(block->CountInputs(), 0);
            EXPECT_EQ(block->output, 0.0);
            EXPECT_EQ(block->outputSide, kOutputSideUnknown);
        }
        EXPECT_EQ(dynamic_cast<ParamBlock*>(part.get()) != nullptr, type.paramBlock) << type.code;
    }
}

TEST(PartRegistry, TableSpellsNamesAsThePaletteDoes) {
    const struct {
        TypeCode code;
        const char* name;
    } cases[] = {
        {0, "Генератор постоянного сигнала"},
        {21, "Нелинейность типа \"ограничение\""},
        {55, "Арктангенс с учетом четверти."},
        {56, "Квдратный корень"},
        {0x2000, "Макровставка"},
        {0x3000, ""},
        {0x4002, "Вход/выход макроса"},
        {0x4010, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(CreatePart(c.code)->GetName(), c.name) << c.code;
    EXPECT_EQ(FindPartType(5)->typeName, "NegativeSummatorLeftRight");
    EXPECT_EQ(FindPartType(0x4003)->typeName, "MacroTerminal");
}

TEST(PartRegistry, CodesOutsideTheTableMakeNothing) {
    // Several of these codes lie right beside valid ones, where a range check off by one would
    // show: 0x1FFF and 0x2001 enclose 0x2000, 0x4004 follows 0x4003, and 0x4011 follows 0x4010.
    for (TypeCode code : {14, 15, 16, 17, 18, 19, 31, 57, 79, 0x1FFF, 0x2001, 0x3001, 0x4004, 0x4011, 0xFFFF})
        EXPECT_EQ(CreatePart(code), nullptr) << code;
}

TEST(PartRegistry, EditorKinds) {
    EXPECT_EQ(CreatePart(1)->EditorKind(), EditorKind::kParameters);
    EXPECT_EQ(CreatePart(kConnectionCellCode)->EditorKind(), EditorKind::kViewPoint);
    EXPECT_EQ(CreatePart(kTerminalBottomCode)->EditorKind(), EditorKind::kContextMenu);
    EXPECT_EQ(CreatePart(kCommentCode)->EditorKind(), EditorKind::kComment);
    EXPECT_EQ(CreatePart(102)->EditorKind(), EditorKind::kNeuralNet);
}

// The reference cast throws std::bad_cast if the part has no parameters, so a wrong code ends the
// test at once. The result is borrowed and lives only as long as the unique_ptr.
ParamBlock& AsParams(std::unique_ptr<Part>& part) { return dynamic_cast<ParamBlock&>(*part); }

TEST(ParamBlockPayload, MeasuresAndCopiesParamCountDoubles) {
    auto part = CreatePart(6);
    ParamBlock& block = AsParams(part);
    // Only the first paramCount of the four values belong to the payload: 2 doubles of 8 bytes
    // make the 16 bytes expected below.
    block.paramCount = 2;
    block.params = {1.5, -2.0, 7.0, 8.0};

    // A writer made with false only counts, while one made with true also keeps the bytes. Both
    // must report the same size, or space measured in a first pass would not fit the copy.
    ByteWriter measure(false);
    block.Save(measure);
    ByteWriter copy(true);
    block.Save(copy);
    EXPECT_EQ(measure.size(), 16u);
    EXPECT_EQ(copy.size(), 16u);
    EXPECT_TRUE(measure.bytes().empty());
    ASSERT_EQ(copy.bytes().size(), 16u);
    EXPECT_EQ(copy.bytes()[6], 0xF8);  // 1.5 is 0x3FF8000000000000, little-endian
    EXPECT_EQ(copy.bytes()[7], 0x3F);

    auto loaded = CreatePart(6);
    ParamBlock& target = AsParams(loaded);
    target.paramCount = 2;
    target.params = {0.0, 0.0, 3.0, 4.0};
    ByteReader in(copy.bytes());
    target.Load(in);
    EXPECT_TRUE(in.ok());
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(target.params[0], 1.5);
    EXPECT_EQ(target.params[1], -2.0);
    EXPECT_EQ(target.params[2], 3.0);  // beyond paramCount: untouched
    EXPECT_EQ(target.params[3], 4.0);
}

TEST(ParamBlockPayload, ShortPayloadFailsTheReader) {
    auto part = CreatePart(6);
    AsParams(part).paramCount = 2;
    // Twelve bytes hold the first double and half of the second, so the reader runs out in the
    // middle of a value.
    const std::vector<std::uint8_t> bytes(12, 0);
    ByteReader in(bytes);
    part->Load(in);
    EXPECT_FALSE(in.ok());
}

TEST(BlockInputs, CountAndNext) {
    auto a = CreatePart(1);
    auto b = CreatePart(0);
    Block& block = *AsBlock(a.get());
    // The side is a cursor passed in and out: -1 means before the first side, and each successful
    // call moves it to the next connected one.
    int side = -1;
    EXPECT_FALSE(block.NextInput(side));

    // The same source on two sides counts as two inputs, because sides are counted and not
    // distinct blocks.
    block.inputs[kLeft] = AsBlock(b.get());
    block.inputs[kRight] = AsBlock(b.get());
    EXPECT_EQ(block.CountInputs(), 2);
    side = -1;
    ASSERT_TRUE(block.NextInput(side));
    EXPECT_EQ(side, kLeft);
    ASSERT_TRUE(block.NextInput(side));
    EXPECT_EQ(side, kRight);
    EXPECT_FALSE(block.NextInput(side));
}

TEST(CommentPayload, ThirtyOneBytesInCodePage1251) {
    auto part = CreatePart(kCommentCode);
    auto& comment = dynamic_cast<CommentCell&>(*part);
    comment.text = "Регулятор";
    ByteWriter out(true);
    comment.Save(out);
    // The record has a fixed size: one length byte and 30 bytes of text. The nine letters take
    // nine bytes in the code page, though 18 in UTF-8.
    ASSERT_EQ(out.size(), 31u);
    EXPECT_EQ(out.bytes()[0], 9);
    EXPECT_EQ(out.bytes()[1], 0xD0);  // Р in code page 1251

    auto back = CreatePart(kCommentCode);
    ByteReader in(out.bytes());
    back->Load(in);
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(dynamic_cast<CommentCell&>(*back).text, "Регулятор");

    comment.text = std::string(40, 'x');  // cut to the capacity
    ByteWriter cut(true);
    comment.Save(cut);
    EXPECT_EQ(cut.size(), 31u);
    EXPECT_EQ(cut.bytes()[0], 30);

    std::vector<std::uint8_t> corrupt = out.bytes();
    // 31 is one more than the text capacity. The payload still has all its 31 bytes, so the
    // failure comes from the length check and not from missing data.
    corrupt[0] = 31;
    ByteReader bad(corrupt);
    back->Load(bad);
    EXPECT_FALSE(bad.ok());
}

TEST(ConnectionCellDrawing, SegmentsArrowsAndDot) {
    ConnectionCell cell;
    cell.segments = 0b0111;  // top, left, bottom
    // The bits follow the sides as in segments, so 0b0101 puts arrows on the top and bottom lines:
    // two polygons. The junction dot is a separate flag and gives the ellipse.
    cell.arrows = 0b0101 | ConnectionCell::kJunctionDot;
    testing::RecordingCanvas canvas;
    cell.Draw({0, 0, 40, 40}, canvas);
    EXPECT_EQ(canvas.Count("line 20,20"), 3);
    EXPECT_EQ(canvas.Count("polygon"), 2);
    EXPECT_EQ(canvas.Count("ellipse 17,17 24,24"), 1);
    EXPECT_EQ(canvas.Count("brush 808080"), 1);

    canvas.calls.clear();
    // The flag is global, so it is put back right after drawing, before any check, and later tests
    // draw in colour again.
    monochrome = true;
    cell.Draw({0, 0, 40, 40}, canvas);
    monochrome = false;
    EXPECT_EQ(canvas.Count("brush 808080"), 0);
    EXPECT_EQ(canvas.Count("brush 000000"), 2);
}

}  // namespace
}  // namespace mivo

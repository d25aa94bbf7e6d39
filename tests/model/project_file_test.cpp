// Project files: sizes and round trips, version 2.0 conversions, foreign, truncated and corrupt files.
#include "model/project_file.h"
#include "model/error_state.h"
#include "model/part_registry.h"
#include "model/run_state.h"
#include "model/schema.h"
#include "platform/file_io.h"
#include "platform/output_file.h"
#include "support/schema_drawing.h"
#include "support/scripted_user_interface.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

namespace mivo {
namespace {

namespace fs = std::filesystem;

// An old code converts through the conversion its new type installed, here into a parameter block that
// keeps the record's value and the old code it came from.
constexpr TypeCode kOldTestCode = 31;
// The caller has already consumed the type code, so the reader stands at the record's payload of
// eight bytes. The old code goes into params[1], where a test can see which code the conversion
// was called with.
std::unique_ptr<Part> ConvertOldTestRecord(TypeCode oldCode, ByteReader& in) {
    const double value = in.F64();
    std::unique_ptr<Part> part = CreatePart(kHarmonicCode);
    // A double taken from a reader that ran out is meaningless, so the value is used only after
    // this check. Null tells the caller that the record could not be converted.
    if (!in.ok()) return nullptr;
    auto& block = dynamic_cast<ParamBlock&>(*part);
    block.params = {value, static_cast<double>(oldCode), 0.0, 0.0};
    return part;
}

class ProjectFileTest : public ::testing::Test {
protected:
    // The conversion is installed once for the whole suite and is not removed afterwards.
    static void SetUpTestSuite() { InstallOldCodeConversion(kOldTestCode, ConvertOldTestRecord); }
    // The page length and the error state are globals shared with other tests, so they are set
    // here and put back in TearDown. The process id in the folder name keeps test processes
    // running at the same time apart.
    void SetUp() override {
        endTime = 10.0;
        ClearError();
        dir = fs::temp_directory_path() / ("mivo-project-test-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override {
        fs::remove_all(dir);
        endTime = 10.0;
        ClearError();
    }
    std::string Path(const char* name) const { return (dir / name).string(); }

    // A version 2.0 file: the given cell records at the start of row 0, the rest empty, then old points.
    static std::vector<std::uint8_t> Version2(const std::vector<std::uint8_t>& firstCells, int cellsGiven,
                                              double scaleMax) {
        // cellsGiven must equal the number of records in firstCells. The loop fills up the field
        // with two-byte empty cells from that index on, and a wrong count would shift the view
        // points that follow.
        ByteWriter out(true);
        out.Bytes(kProjectSignature2.data(), kProjectSignature2.size());
        out.Bytes(firstCells.data(), firstCells.size());
        for (int i = cellsGiven; i < kFieldSize * kFieldSize; ++i) out.U16(0xFFFF);
        // An old view point takes 20 bytes: column and row, four zero bytes, two byte flags, two
        // zero bytes and one double. Only the first point is marked, and there is a single scale
        // value instead of a minimum and a maximum.
        for (int p = 0; p < kViewPointCount; ++p) {
            out.U16(3);
            out.U16(4);
            out.Zeros(4);
            out.U8(p == 0);
            out.U8(1);
            out.Zeros(2);
            out.F64(scaleMax);
        }
        return out.TakeBytes();
    }

    fs::path dir;
    testing::ScriptedUserInterface ui;
};

// The drawing starts at column 3, row 4, so its tokens are found at shifted cells: the comment is
// the fifth token of the second line and lands at (7, 5), and the terminal M1 lands at (3, 6).
// Cell (0, 0) stays empty, which the test with an unknown code relies on.
std::unique_ptr<Schema> SampleSchema() {
    auto schema = testing::DrawSchema(
        "0 lR 1 lR 6 lR\n"
        ". . tB . # .\n"
        "M1 lRB* 34 . 20 .",
        3, 4);
    dynamic_cast<CommentCell*>(schema->At(7, 5))->text = "Объект";
    testing::MarkPoint(*schema, 0, 8, 4);
    schema->viewPoints[0].colour = Rgb(1, 2, 3);
    schema->viewPoints[0].scaleMin = -2;
    schema->step = 0.005;
    schema->autoStep = 0;
    return schema;
}

// An empty cell takes two bytes, so an empty field always gives the same size. The exact number
// pins the layout: any change to a record's width shows here first.
TEST_F(ProjectFileTest, EmptySchemaIs80430Bytes) {
    auto schema = NewSchema();
    schema->step = 0.02;
    endTime = 12.5;
    schema->modified = 1;
    ASSERT_TRUE(WriteProject(*schema, Path("empty.mv")));
    // A successful write clears the modified flag. MissingFileAndFailedWrites checks the opposite,
    // that a failed write leaves it set.
    EXPECT_EQ(schema->modified, 0);
    EXPECT_EQ(fs::file_size(Path("empty.mv")), 80430u);

    // The global is changed between writing and reading, so the 12.5 checked below can only have
    // come from the file.
    endTime = 1.0;
    auto back = NewSchema();
    ASSERT_EQ(ReadProject(*back, Path("empty.mv")), ProjectRead::Ok);
    EXPECT_EQ(back->step, 0.02);
    EXPECT_EQ(back->autoStep, 0);
    EXPECT_EQ(endTime, 12.5);
    for (int i = 0; i < kViewPointCount; ++i) EXPECT_EQ(back->viewPoints[i].colour, schema->viewPoints[i].colour);
    // Comparing the serialised forms also covers stored values that have no check of their own.
    EXPECT_EQ(ProjectBytes(*back), ProjectBytes(*schema));
}

TEST_F(ProjectFileTest, RoundTripsByteForByte) {
    auto schema = SampleSchema();
    const auto bytes = ProjectBytes(*schema);
    auto back = NewSchema();
    ASSERT_EQ(ReadProjectBytes(*back, bytes), ProjectRead::Ok);
    EXPECT_EQ(ProjectBytes(*back), bytes);
    EXPECT_EQ(dynamic_cast<CommentCell*>(back->At(7, 5))->text, "Объект");
    EXPECT_EQ(back->viewPoints[0].colour, Rgb(1, 2, 3));
    EXPECT_EQ(back->viewPoints[0].scaleMin, -2.0);
    // Only the position, marks, scale and colour of a point come back from the bytes. Its link to
    // a block is a pointer and is null after reading.
    EXPECT_EQ(back->viewPoints[0].block, nullptr);
    EXPECT_EQ(back->At(3, 6)->typeCode, kTerminalLeftCode);
}

TEST_F(ProjectFileTest, ZeroStepTurnsTheAutomaticStepOn) {
    auto schema = NewSchema();
    schema->step = 0.0;
    auto back = NewSchema();
    // A step of zero in the file stands for the automatic step. The target starts with the flag
    // off, so the 1 must have been set by the read.
    back->autoStep = 0;
    ASSERT_EQ(ReadProjectBytes(*back, ProjectBytes(*schema)), ProjectRead::Ok);
    EXPECT_EQ(back->autoStep, 1);
}

TEST_F(ProjectFileTest, Version2ConvertsOldCodesAndViewPoints) {
    // Two records are given: the old one takes 2 + 8 bytes, and the connection cell takes its
    // code, a byte of segments and a byte of arrows. The second one reads correctly only if the
    // conversion consumed exactly its own eight bytes.
    ByteWriter cells(true);
    cells.U16(kOldTestCode);
    cells.F64(8.0);
    cells.U16(kConnectionCellCode);  // a code of today reads as in version 3.0
    cells.U8(1 << kLeft | 1 << kRight);
    cells.U8(1 << kRight);
    const auto bytes = Version2(cells.bytes(), 2, 5.0);

    auto schema = NewSchema();
    // These values differ from what other tests write, so it can be seen that reading leaves both
    // alone.
    schema->step = 0.03;
    endTime = 4.0;
    const ProjectReadResult read = ReadProjectBytes(*schema, bytes);
    ASSERT_EQ(read, ProjectRead::Ok);

    auto& converted = dynamic_cast<ParamBlock&>(*schema->At(0, 0));
    EXPECT_EQ(converted.typeCode, kHarmonicCode);
    EXPECT_EQ(converted.params[0], 8.0);
    EXPECT_EQ(converted.params[1], kOldTestCode);
    EXPECT_EQ(dynamic_cast<ConnectionCell&>(*schema->At(1, 0)).segments, 1 << kLeft | 1 << kRight);

    const ViewPoint& point = schema->viewPoints[0];
    EXPECT_EQ(point.col, 3);
    EXPECT_EQ(point.row, 4);
    EXPECT_EQ(point.marked, 1);
    // The single old scale value becomes a symmetric range, 5.0 giving -5.0 to 5.0.
    EXPECT_EQ(point.scaleMin, -5.0);
    EXPECT_EQ(point.scaleMax, 5.0);
    EXPECT_EQ(point.colour, kBlack);
    EXPECT_EQ(schema->step, 0.03);  // a version 2.0 file has neither step nor page length
    EXPECT_FALSE(read.step);
    EXPECT_FALSE(read.pageLength);
    EXPECT_EQ(endTime, 4.0);
}

TEST_F(ProjectFileTest, OldCodesAreOnlyReadInVersion2) {
    ByteWriter shortRecord(true);
    shortRecord.U16(kOldTestCode);
    // The record has 6 bytes where the conversion needs 10. Version2 still appends only the
    // remaining cells and points, so the file as a whole is four bytes too short.
    shortRecord.U32(0);  // half the double the conversion reads
    auto schema = NewSchema();
    EXPECT_EQ(ReadProjectBytes(*schema, Version2(shortRecord.bytes(), 1, 5.0)), ProjectRead::Failed);

    ByteWriter cells(true);
    cells.U16(kOldTestCode);
    cells.F64(8.0);
    // ProjectBytes writes the current format, so this file differs from the version 2.0 case in
    // its signature. The two bytes of the first empty cell, right after the 30-byte signature,
    // give way to a complete old record of ten bytes, and it must still be refused.
    std::vector<std::uint8_t> bytes = ProjectBytes(*NewSchema());
    bytes.erase(bytes.begin() + 30, bytes.begin() + 32);  // the record stands for the first empty cell
    bytes.insert(bytes.begin() + 30, cells.bytes().begin(), cells.bytes().end());
    EXPECT_EQ(ReadProjectBytes(*schema, bytes), ProjectRead::Failed);
}

TEST_F(ProjectFileTest, ReadingLeavesThePageLengthToTheCaller) {
    auto schema = NewSchema();
    schema->step = 0.02;
    endTime = 12.5;
    ASSERT_TRUE(WriteProject(*schema, Path("study.mv")));
    endTime = 1.0;
    auto back = NewSchema();
    // ReadProjectFile hands the page length back in its result, while ReadProject, used in the
    // first test, also changes the global. A caller of ReadProjectFile has to call AdoptPageLength
    // for the value to take effect.
    const ProjectReadResult read = ReadProjectFile(*back, Path("study.mv"));
    ASSERT_EQ(read, ProjectRead::Ok);
    EXPECT_EQ(read.step, 0.02);
    EXPECT_EQ(read.pageLength, 12.5);
    EXPECT_EQ(endTime, 1.0);
    AdoptPageLength(read);
    EXPECT_EQ(endTime, 12.5);
}

TEST_F(ProjectFileTest, ForeignFileLeavesTheSchemaAlone) {
    auto schema = SampleSchema();
    const auto before = ProjectBytes(*schema);
    // The first text has the signature's form but another version number; the others are short and
    // share no beginning with it. A cut signature is a different case: it counts as a failed read,
    // as the truncation test shows.
    for (std::string text : {"Mivo Workbench 4.0 Save File\r\n and more", "hello", "MZ\x90"}) {
        ui.messages.clear();
        std::vector<std::uint8_t> bytes(text.begin(), text.end());
        EXPECT_EQ(ReadProjectBytes(*schema, bytes), ProjectRead::NotAProject) << text;
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0], "Данный файл не является файлом Mivo 3.0");
        // A foreign file is reported to the user but sets no error code, and the schema is not
        // cleared, because it is recognised before anything is changed.
        EXPECT_EQ(errorCode, 0);
        EXPECT_EQ(ProjectBytes(*schema), before);
    }
}

TEST_F(ProjectFileTest, UnknownCodeFailsTheWholeRead) {
    auto bytes = ProjectBytes(*SampleSchema());
    // The code is little-endian: 0x01F4 is 500. Bytes 30 and 31 belong to cell (0, 0), which is
    // empty in the sample.
    bytes[30] = 0xF4;  // the first cell's code becomes 500
    bytes[31] = 0x01;
    auto schema = SampleSchema();
    EXPECT_EQ(ReadProjectBytes(*schema, bytes), ProjectRead::Failed);
    EXPECT_EQ(ui.messages, (std::vector<std::string>{"Ошибка в чтении файла!"}));
    EXPECT_EQ(errorCode, kErrorMacroBodyNotFound);
    // After a failure past the signature no half-read field remains: the schema equals a cleared
    // one, except that it keeps the step of 0.005 it had before.
    EXPECT_EQ(ProjectBytes(*schema), [] {
        Schema cleared;
        ClearSchema(cleared);
        cleared.step = 0.005;
        return ProjectBytes(cleared);
    }());
}

TEST_F(ProjectFileTest, TruncatedAndCorruptFilesFailCleanly) {
    const auto valid = ProjectBytes(*SampleSchema());
    // The fixed cuts fall inside the signature, exactly at its end at 30, inside and between the
    // first two-byte cells, and near the end of the file.
    std::vector<std::size_t> cuts = {0,
                                     1,
                                     29,
                                     30,
                                     31,
                                     32,
                                     33,
                                     valid.size() - 1,
                                     valid.size() - 8,
                                     valid.size() - 16,
                                     valid.size() - 17,
                                     valid.size() - 400};
    // The fixed seed makes a failure repeatable. The upper bound is one less than the size, so the
    // complete file is never drawn as a cut.
    std::mt19937 random(7);
    for (int i = 0; i < 60; ++i)
        cuts.push_back(std::uniform_int_distribution<std::size_t>(0, valid.size() - 1)(random));
    for (std::size_t cut : cuts) {
        std::vector<std::uint8_t> bytes(valid.begin(), valid.begin() + static_cast<std::ptrdiff_t>(cut));
        auto schema = NewSchema();
        EXPECT_EQ(ReadProjectBytes(*schema, bytes), ProjectRead::Failed) << "cut at " << cut;
    }

    // A comment whose length byte claims more than its capacity.
    auto schema = SampleSchema();
    auto bytes = ProjectBytes(*schema);
    std::size_t comment = 30;
    // Cells are stored row by row, so 5 * kFieldSize + 7 of them precede the comment. The walk
    // adds payload bytes for connection cells only, which holds as long as the other parts before
    // the comment store none; the ASSERT after the loop checks that it arrived at the right place.
    for (int cell = 0; cell < 5 * kFieldSize + 7; ++cell) {  // walk to the comment at column 7, row 5
        const std::uint16_t code = static_cast<std::uint16_t>(bytes[comment] | bytes[comment + 1] << 8);
        comment += 2;
        if (code == kConnectionCellCode) comment += 2;
    }
    ASSERT_EQ(bytes[comment] | bytes[comment + 1] << 8, kCommentCode);
    // The length byte comes right after the two-byte code, and 200 is far above the capacity of
    // 30.
    bytes[comment + 2] = 200;
    auto target = NewSchema();
    EXPECT_EQ(ReadProjectBytes(*target, bytes), ProjectRead::Failed);
}

TEST_F(ProjectFileTest, MissingFileAndFailedWrites) {
    auto schema = NewSchema();
    EXPECT_EQ(ReadProject(*schema, Path("absent.mv")), ProjectRead::Failed);
    EXPECT_EQ(ReadProject(*schema, dir.string()), ProjectRead::Failed);  // a folder is no project

    schema->modified = 1;
    ui.messages.clear();
    EXPECT_FALSE(WriteProject(*schema, (dir / "no" / "such" / "folder.mv").string()));
    EXPECT_EQ(ui.messages, (std::vector<std::string>{"Ошибка в записи файла!"}));
    EXPECT_EQ(schema->modified, 1);

    // Renaming over a folder fails: the folder stays and no temporary file is left beside it.
    fs::create_directory(dir / "taken.mv");
    EXPECT_FALSE(WriteProject(*schema, Path("taken.mv")));
    EXPECT_TRUE(fs::is_directory(dir / "taken.mv"));
    // The taken folder must be the only entry, so neither this write nor the earlier one into an
    // absent folder left anything behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(ProjectFileTest, SavingOverAnOldFileReplacesItWhole) {
    // The old file is longer than the project, so a write that did not shorten it would leave a
    // tail of x characters and the comparison would fail.
    ASSERT_TRUE(WriteOutputFile(Path("p.mv"), std::string(100000, 'x')));
    auto schema = SampleSchema();
    ASSERT_TRUE(WriteProject(*schema, Path("p.mv")));
    EXPECT_EQ(*ReadWholeFile(Path("p.mv"), 1 << 20), ProjectBytes(*schema));
}

}  // namespace
}  // namespace mivo

// Macro blocks: payload, the nested compile and its faults, body lookup, copies and their release.
#include "model/macro_block.h"
#include "model/compiler.h"
#include "model/file_schema_resolver.h"
#include "model/part_registry.h"
#include "model/project_file.h"
#include "model/run.h"
#include "model/run_state.h"
#include "model/schema.h"
#include "model/transient_run.h"
#include "platform/output_file.h"
#include "support/schema_drawing.h"
#include "support/scripted_user_interface.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <vector>

namespace mivo {
namespace {

namespace fs = std::filesystem;
using testing::DrawSchema;
using testing::MarkPoint;

Block* BlockAt(const Schema& schema, int col, int row) { return AsBlock(schema.At(col, row)); }
// The cell has to hold a macro block: casting to a reference throws std::bad_cast if another part
// lies there, which fails the test at once.
MacroBlock& MacroAt(const Schema& schema, int col, int row) { return dynamic_cast<MacroBlock&>(*schema.At(col, row)); }

std::vector<Block*> ListOf(const Schema& schema) {
    std::vector<Block*> list;
    for (Block* b = schema.head; b; b = b->next) list.push_back(b);
    return list;
}

// Bodies are given to a resolver by name, as open editor windows would be; files go into a folder of
// the test's own.
class MacroTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The resolver in force before the test is remembered, because TearDown has to put it back
        // before this fixture's own resolver is destroyed.
        previous_ = SetSchemaResolver(&resolver);
        fs::create_directories(dir);
    }
    void TearDown() override {
        SetSchemaResolver(previous_);
        fs::remove_all(dir);
        ClearError();
    }

    // Each body lives in its own heap object, so the returned reference and the address given to
    // the resolver stay valid when bodies_ grows.
    Schema& Body(const std::string& name, std::string_view drawing) {
        bodies_.push_back(DrawSchema(drawing));
        resolver.AddOpen(name, *bodies_.back());
        return *bodies_.back();
    }

    // A constant into the macro's left side, its output to a line carrying view point A.
    std::unique_ptr<Schema> Top(const std::string& body) {
        // The macro block lands at (2,0) and its output line at (3,0), the cells the tests below
        // refer to.
        auto top = DrawSchema("0 lR @" + body + " lR");
        MarkPoint(*top, 0, 3, 0);
        return top;
    }

    std::string Path(const std::string& name) const { return (dir / name).string(); }

    // The process id keeps test processes running at the same time out of each other's folders,
    // which TearDown deletes whole.
    const fs::path dir = fs::temp_directory_path() / ("mivo-macro-test-" + std::to_string(::getpid()));
    testing::ScriptedUserInterface ui;
    // Has to stay below dir: members are initialized in the order they are declared, and this
    // initializer reads dir.
    FileSchemaResolver resolver{dir.string()};

private:
    SchemaResolver* previous_ = nullptr;
    std::vector<std::unique_ptr<Schema>> bodies_;
};

TEST_F(MacroTest, PayloadIsTwoShortStrings) {
    MacroBlock macro;
    macro.macroName = "Регул";
    macro.bodyName = "тело.mv";
    // A writer made with false is used for its size, which has to match what a real write
    // produces.
    ByteWriter measure(false);
    macro.Save(measure);
    ByteWriter out(true);
    macro.Save(out);
    EXPECT_EQ(measure.size(), out.size());
    // Each string is a length byte followed by one byte per letter, so the five Cyrillic letters
    // take five bytes here and not the ten they take in UTF-8. The whole payload is 1 + 5 + 1 + 7
    // = 14 bytes.
    const std::vector<std::uint8_t> expected = {5,    0xD0, 0xE5, 0xE3, 0xF3, 0xEB, 7,
                                                0xF2, 0xE5, 0xEB, 0xEE, '.',  'm',  'v'};
    EXPECT_EQ(out.bytes(), expected);

    MacroBlock loaded;
    ByteReader in(out.bytes());
    loaded.Load(in);
    EXPECT_TRUE(in.ok() && in.AtEnd());
    EXPECT_EQ(loaded.macroName, "Регул");
    EXPECT_EQ(loaded.bodyName, "тело.mv");

    macro.macroName = "ABCDEFG";  // longer than a name can be: its first five letters are kept
    macro.bodyName = std::string(200, 'b');
    ByteWriter clipped(true);
    macro.Save(clipped);
    // Two length bytes, five letters of the name and 127 of the 200 letters of the body name: 134
    // bytes.
    EXPECT_EQ(clipped.size(), 2u + 5 + 127);
}

TEST_F(MacroTest, CorruptPayloadsFailTheReader) {
    // The length bytes do the damage: 6 is over the limit of five, 128 is over 127, and 4 promises
    // more than the two bytes left. After a failed read the block shows the name "A", as a newly
    // made one does, and no body name.
    const struct {
        const char* what;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"a name longer than five", {6, 'A', 'B', 'C', 'D', 'E', 'F', 0}},
        {"a body name longer than 127", {1, 'A', 128}},
        {"a body name cut short", {1, 'A', 4, 'b', '.'}},
        {"nothing at all", {}},
    };
    for (const auto& c : cases) {
        MacroBlock macro;
        ByteReader in(c.bytes);
        macro.Load(in);
        EXPECT_FALSE(in.ok()) << c.what;
        EXPECT_EQ(macro.macroName, "A") << c.what;
        EXPECT_EQ(macro.bodyName, "") << c.what;
    }
}

TEST_F(MacroTest, RegistryMakesMacroBlocks) {
    auto part = CreatePart(kMacroBlockCode);
    auto* macro = dynamic_cast<MacroBlock*>(part.get());
    ASSERT_NE(macro, nullptr);
    EXPECT_EQ(macro->blockClass, kClassStaticLinear);
    EXPECT_EQ(macro->EditorKind(), EditorKind::kMacro);
    EXPECT_EQ(macro->GetName(), "Макровставка");
    EXPECT_EQ(macro->macroName, "A");
}

// The studies reach the macro blocks through the schema's list alone, so it must follow every cell change.
TEST_F(MacroTest, SchemaListsItsMacroBlocksInCellOrderThroughEveryChange) {
    auto schema = NewSchema();
    // Put takes ownership of the part, so the pointer is fetched back from the cell. It stays good
    // until that cell is overwritten or cleared.
    auto macroAt = [&](int col, int row) {
        schema->Put(col, row, CreatePart(kMacroBlockCode));
        return static_cast<MacroBlock*>(schema->At(col, row));
    };
    using List = std::vector<MacroBlock*>;
    MacroBlock* a = macroAt(5, 1);
    MacroBlock* b = macroAt(2, 7);
    MacroBlock* c = macroAt(2, 3);
    // Columns are compared first and rows second: (2,3), (2,7), (5,1), whatever order the parts
    // were put in.
    EXPECT_EQ(schema->MacroBlocks(), (List{c, b, a}));

    std::unique_ptr<Part> moved = schema->Take(2, 7);
    EXPECT_EQ(schema->MacroBlocks(), (List{c, a}));
    // The same object comes back at column 9, so b now sorts behind a.
    schema->Put(9, 0, std::move(moved));
    EXPECT_EQ(schema->MacroBlocks(), (List{c, a, b}));

    schema->Put(2, 3, CreatePart(6));
    EXPECT_EQ(schema->MacroBlocks(), (List{a, b}));
    // Replacing one macro block by another in the same cell has to drop a from the list as well as
    // add d.
    MacroBlock* d = macroAt(5, 1);
    EXPECT_EQ(schema->MacroBlocks(), (List{d, b}));
    // Column -1 lies outside the field; the part must not enter the list.
    schema->Put(-1, 0, CreatePart(kMacroBlockCode));
    EXPECT_EQ(schema->MacroBlocks(), (List{d, b}));

    ClearSchema(*schema);
    EXPECT_TRUE(schema->MacroBlocks().empty());
}

TEST_F(MacroTest, BodyIsCompiledIntoTheEnclosingList) {
    Schema& body = Body("gain", "M1 lR 6 lR M3");
    auto top = Top("gain");
    Compile(*top);
    ASSERT_EQ(errorCode, 0) << ErrorMessage(errorCode);
    MacroBlock& macro = MacroAt(*top, 2, 0);
    ASSERT_NE(macro.bodyCopy, nullptr);
    EXPECT_NE(macro.bodyCopy.get(), &body);  // a private copy
    EXPECT_EQ(macro.bodyCopy->origin, &body);
    EXPECT_EQ(macro.savedOrigin, top.get());
    // The copy keeps the body's layout, so the link is found at the cell where it was drawn.
    Block* gain = BlockAt(*macro.bodyCopy, 2, 0);
    // The terminal M1 leaves no block behind: the link inside the body reads the constant of the
    // enclosing schema directly.
    EXPECT_EQ(gain->inputs[kLeft], BlockAt(*top, 0, 0));
    EXPECT_EQ(macro.inputs[kRight], gain);
    EXPECT_EQ(macro.inputs[kLeft], nullptr);  // the sort sees only the body's output
    EXPECT_EQ(top->viewPoints[0].block, &macro);
    EXPECT_EQ(ListOf(*top), (std::vector<Block*>{BlockAt(*top, 0, 0), &macro, gain}));

    // Compiling lists the macro block before its body. The macro block reads the link through its
    // right input, so sorting has to move the link ahead of it.
    SortEvaluationList(*top);
    EXPECT_EQ(ListOf(*top), (std::vector<Block*>{BlockAt(*top, 0, 0), gain, &macro}));
    ReleaseMacroCopies(*top);
    EXPECT_EQ(macro.bodyCopy, nullptr);
    EXPECT_EQ(macro.inputs[kRight], nullptr);
    EXPECT_EQ(top->head, nullptr);
}

TEST_F(MacroTest, FaultsOfMacroBlocksAndTheirBodies) {
    Body("gain", "M1 lR 6 lR M3");
    Body("no-output", "M1 lR 6 lR");
    Body("output-at-column-0", "M3 . .\n. M1 lR");
    Body("output-undriven", ". M3");
    // The cell "tb" has two segments and no arrow, hence two input ends. It touches nothing else
    // in the body, yet the fault at (2,1) has to stop the compile.
    Body("strange-line", "M1 lR 6 lR M3\n. . tb . .");
    fs::create_directories(dir);
    ASSERT_TRUE(WriteOutputFile(Path("foreign.mv"), std::string("not a project file at all, only text")));
    // A valid signature with a single byte after it gets past the check for a foreign file and
    // fails later, in the reading itself, so the user sees a different message.
    ASSERT_TRUE(WriteOutputFile(Path("cut.mv"), std::string(kProjectSignature3) + "\x06"));

    const struct {
        const char* what;
        const char* drawing;
        std::uint8_t error;
        bool inBody;  // the fault's cell lies in the body, not at the macro
        int col, row;
        const char* message;  // what the user is shown, if anything
    } cases[] = {
        {"the output is not used", "0 lR @gain .", kErrorMacroOutputOnRight, false, 2, 0, nullptr},
        {"something feeds it from the right", "0 lR @gain rL 0\n. . bT . .\n. . tR lR .", kErrorMacroOutputOnRight,
         false, 2, 0, nullptr},
        {"the body has no output terminal", "0 lR @no-output lR", kErrorMacroOutputUnused, false, 2, 0, nullptr},
        {"the output terminal in column 0", "0 lR @output-at-column-0 lR", kErrorMacroOutputUnused, false, 2, 0,
         nullptr},
        {"nothing drives the output", "0 lR @output-undriven lR", kErrorMacroOutputUnused, false, 2, 0, nullptr},
        {"no body name", "0 lR @ lR", kErrorMacroBodyNotFound, false, 2, 0, nullptr},
        {"the body file is missing", "0 lR @missing.mv lR", kErrorMacroBodyNotFound, false, 2, 0,
         "Ошибка в чтении файла!"},
        {"the body file is no project", "0 lR @foreign.mv lR", kErrorMacroBodyNotFound, false, 2, 0,
         "Данный файл не является файлом Mivo 3.0"},
        {"the body file is cut short", "0 lR @cut.mv lR", kErrorMacroBodyNotFound, false, 2, 0,
         "Ошибка в чтении файла!"},
        {"a fault inside the body", "0 lR @strange-line lR", kErrorStrangeConnection, true, 2, 1, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Messages pile up in the scripted interface; without this a row would also be compared
        // with those of the rows above.
        ui.messages.clear();
        auto top = DrawSchema(c.drawing);
        MarkPoint(*top, 0, 3, 0);
        Compile(*top);
        EXPECT_EQ(errorCode, c.error) << ErrorMessage(errorCode);
        EXPECT_EQ(errorCol, c.col);
        EXPECT_EQ(errorRow, c.row);
        // Cell coordinates alone are ambiguous, since (2,0) exists in the top schema and in every
        // body; errorSchema tells which field they belong to.
        if (c.inBody) EXPECT_NE(errorSchema, top.get());
        else EXPECT_EQ(errorSchema, top.get());
        if (c.message) EXPECT_EQ(ui.messages, std::vector<std::string>{c.message});
        else EXPECT_TRUE(ui.messages.empty());
        ReleaseMacroCopies(*top);
    }
}

TEST_F(MacroTest, FailedReadIsNotKeptAsABody) {
    auto top = Top("later.mv");
    Compile(*top);
    EXPECT_EQ(errorCode, kErrorMacroBodyNotFound);

    auto body = DrawSchema("M1 lR M3");
    ASSERT_TRUE(WriteProject(*body, Path("later.mv")));
    Compile(*top);  // the file is read now; no empty schema was kept from the failed read
    EXPECT_EQ(errorCode, 0) << ErrorMessage(errorCode);
    // The body is a bare line from M1 to M3, so the macro block's output comes straight from the
    // constant outside.
    EXPECT_EQ(MacroAt(*top, 2, 0).inputs[kRight], BlockAt(*top, 0, 0));
    ReleaseMacroCopies(*top);
}

TEST_F(MacroTest, BodyFilesAreReadOnceAndLeaveThePageLengthAlone) {
    auto body = DrawSchema("M1 lR 6 lR M3");
    // The project is written while endTime is 3 and compiled while it is 10. If reading a body set
    // the global page length, the check after the compile would find 3.
    endTime = 3.0;
    ASSERT_TRUE(WriteProject(*body, Path("gain.mv")));
    endTime = 10.0;
    const std::string absolute = Path("gain.mv");
    auto top = DrawSchema("0 lR @gain.mv lR\n. . . .\n0 lR @" + absolute + " lR");
    MarkPoint(*top, 0, 3, 0);
    MarkPoint(*top, 1, 3, 2);
    Compile(*top);
    ASSERT_EQ(errorCode, 0) << ErrorMessage(errorCode);
    EXPECT_EQ(endTime, 10.0);
    // The relative and the absolute name stand for one file, read once: both copies have one origin.
    EXPECT_EQ(MacroAt(*top, 2, 0).bodyCopy->origin, MacroAt(*top, 2, 2).bodyCopy->origin);
    EXPECT_EQ(resolver.FileOf(MacroAt(*top, 2, 0).bodyCopy->origin), absolute);
    ReleaseMacroCopies(*top);
}

TEST_F(MacroTest, OpenSchemasAreFoundByCaptionWithoutRegardToCase) {
    Body("/work/Тела/Regulator.mv", "M1 lR M3");
    // The caption and the name differ in the case of both Latin and Cyrillic letters, so folding
    // Latin alone would not find the body.
    auto top = Top("/WORK/тела/regulator.mv");
    Compile(*top);
    EXPECT_EQ(errorCode, 0) << ErrorMessage(errorCode);
    EXPECT_TRUE(ui.messages.empty());  // no file was read
    ReleaseMacroCopies(*top);
}

TEST_F(MacroTest, NestingDepthTenIsAcceptedAndElevenRefused) {
    for (const int depth : {10, 11}) {
        SCOPED_TRACE(depth);
        // Bodies d<depth>-1.mv .. d<depth>-<depth>.mv, each holding a macro of the next; the last a plain link.
        for (int level = 1; level <= depth; ++level) {
            // The depth is part of the name because both rounds register their bodies with the
            // same resolver. For depth 10 the chain runs from d10-1.mv to d10-10.mv.
            auto name = [depth](int k) { return "d" + std::to_string(depth) + "-" + std::to_string(k) + ".mv"; };
            Body(name(level), "M1 lR " + (level == depth ? std::string("6") : "@" + name(level + 1)) + " lR M3");
        }
        auto top = Top("d" + std::to_string(depth) + "-1.mv");
        Compile(*top);
        EXPECT_EQ(errorCode, depth == 10 ? kNoError : kErrorMacroNesting) << ErrorMessage(errorCode);
        // The nesting counter has to return to zero after a refused compile too, or the next
        // compile would start part of the way down.
        EXPECT_EQ(macroDepth, 0);
        ReleaseMacroCopies(*top);
    }
}

// Bodies of four macro blocks each, level by level: five levels copy 341 bodies and compile; eight would
// copy 21 845 fields of 40 000 cells, which the compile refuses as too deep before memory runs out.
TEST_F(MacroTest, FanOutOfMacroCopiesIsBounded) {
    // Eight levels are within the nesting depth accepted above, so here the refusal comes from the
    // number of copies, although the error code is the same. Five levels need 1 + 4 + 16 + 64 +
    // 256 = 341 copies.
    for (const int depth : {5, 8}) {
        SCOPED_TRACE(depth);
        auto name = [depth](int k) { return "f" + std::to_string(depth) + "-" + std::to_string(k) + ".mv"; };
        for (int level = 1; level <= depth; ++level) {
            const std::string inner = "@" + name(level + 1) + " lR ";
            Body(name(level),
                 "M1 lR " + (level == depth ? std::string("6 lR ") : inner + inner + inner + inner) + "M3");
        }
        auto top = Top(name(1));
        Compile(*top);
        EXPECT_EQ(errorCode, depth == 5 ? kNoError : kErrorMacroNesting) << ErrorMessage(errorCode);
        // The bound leaves room for one count past the limit.
        EXPECT_LE(macroCopies, kMaxMacroCopies + 1);
        ReleaseMacroCopies(*top);
    }
}

// Every copy reachable from a macro block, outermost first.
std::vector<std::weak_ptr<Schema>> CopiesBelow(const MacroBlock& macro) {
    // Weak pointers let a test see whether the copies were freed without keeping them alive
    // itself.
    std::vector<std::weak_ptr<Schema>> copies;
    for (const MacroBlock* m = &macro; m && m->bodyCopy;) {
        copies.push_back(m->bodyCopy);
        // The search goes down through the first macro block found in each body, which covers
        // everything as long as a body holds no more than one. It ends at a body without a macro
        // block or at a macro block without a copy.
        const MacroBlock* inner = nullptr;
        for (int col = 0; col < kFieldSize && !inner; ++col)
            for (int row = 0; row < kFieldSize && !inner; ++row)
                inner = dynamic_cast<const MacroBlock*>(m->bodyCopy->At(col, row));
        m = inner;
    }
    return copies;
}

TEST_F(MacroTest, SelfContainingBodyIsRefusedAndEveryCopyReleased) {
    Schema& body = Body("self", "M1 lR @self lR M3");
    auto top = Top("self");
    Compile(*top);
    EXPECT_EQ(errorCode, kErrorMacroNesting);
    // The fault arises in a copy but is reported against the schema the copy was made from, the
    // one the user can open.
    EXPECT_EQ(errorSchema, &body);
    const auto copies = CopiesBelow(MacroAt(*top, 2, 0));
    EXPECT_EQ(copies.size(), 11u);  // one per level, the eleventh refused before it went further
    ReleaseMacroCopies(*top);
    for (const auto& copy : copies) EXPECT_TRUE(copy.expired());
}

TEST_F(MacroTest, PrepareReleasesThePreviousCopy) {
    Body("gain", "M1 lR 6 lR M3");
    auto top = Top("gain");
    Compile(*top);
    ASSERT_EQ(errorCode, 0);
    // Held weakly: a shared pointer here would keep the first copy alive and defeat the check
    // after the second compile.
    const std::weak_ptr<Schema> first = MacroAt(*top, 2, 0).bodyCopy;
    Compile(*top);
    ASSERT_EQ(errorCode, 0);
    EXPECT_TRUE(first.expired());
    ReleaseMacroCopies(*top);
}

// Two transient studies of one schema open at once: each ticks its own body copies, and neither's end
// frees what the other still runs.
TEST_F(MacroTest, TwoStudiesOfOneSchemaKeepTheirOwnCopies) {
    Body("inner", "M1 lR 6 lR M3");
    Body("outer", "M1 lR @inner lR M3");
    endTime = 0.5;
    for (const bool firstEndsFirst : {true, false}) {
        SCOPED_TRACE(firstEndsFirst);
        auto top = Top("outer");
        top->step = 0.01;
        top->autoStep = 0;
        MacroBlock& macro = MacroAt(*top, 2, 0);
        ASSERT_FALSE(CompileForRun(*top));
        ASSERT_FALSE(ChooseStep(*top));
        auto first = std::make_unique<TransientRun>(*top);
        // Copies and output are noted now, because the second compile gives the macro block a new
        // body copy and a new right input.
        const auto firstCopies = CopiesBelow(macro);
        Block* firstOutput = macro.inputs[kRight];
        first->RunSegment({});

        ASSERT_FALSE(CompileForRun(*top));
        auto second = std::make_unique<TransientRun>(*top);
        const auto secondCopies = CopiesBelow(macro);
        ASSERT_EQ(firstCopies.size(), 2u);
        ASSERT_EQ(secondCopies.size(), 2u);
        // The second compile has made the macro block let go of the first copies, so it is the
        // first study that keeps them alive.
        for (const auto& copy : firstCopies) EXPECT_FALSE(copy.expired());
        second->RunSegment({});
        // The segments are run alternately on purpose: the second study has just used the shared
        // macro block, and the first has to find its own body behind it again.
        first->RunSegment({});
        EXPECT_EQ(macro.inputs[kRight], firstOutput);  // the first study ticks its own copy

        // References pick which study ends, so both orders go through the same checks. Resetting
        // ending destroys the chosen study itself.
        std::unique_ptr<TransientRun>& ending = firstEndsFirst ? first : second;
        std::unique_ptr<TransientRun>& goingOn = firstEndsFirst ? second : first;
        const auto& endingCopies = firstEndsFirst ? firstCopies : secondCopies;
        const auto& goingOnCopies = firstEndsFirst ? secondCopies : firstCopies;
        ending.reset();
        for (const auto& copy : endingCopies) EXPECT_TRUE(copy.expired());
        for (const auto& copy : goingOnCopies) EXPECT_FALSE(copy.expired());
        const std::int64_t stepsBefore = goingOn->stepsDone();
        // The surviving study has to go on stepping after the other is gone; a copy shared between
        // them would have been freed by now.
        goingOn->RunSegment({});
        EXPECT_GT(goingOn->stepsDone(), stepsBefore);
        goingOn.reset();
        // The top schema and its macro block still exist here, so they must not hold on to the
        // copies once the last study has ended.
        for (const auto& copy : goingOnCopies) EXPECT_TRUE(copy.expired());
    }
    // endTime is global, so the short page set for this test is not left to the tests that follow.
    endTime = 10.0;
}

}  // namespace
}  // namespace mivo

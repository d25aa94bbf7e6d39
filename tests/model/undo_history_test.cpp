// Undo and redo: every record kind against the serialised field, the 33-slot ring and its captions.
#include "model/undo_history.h"
#include "model/cell_buffer.h"
#include "model/macro_block.h"
#include "model/part_registry.h"
#include "model/project_file.h"
#include "model/schema.h"
#include "support/schema_drawing.h"

#include <gtest/gtest.h>

#include <functional>

namespace mivo {
namespace {

using testing::DrawSchema;
using testing::MarkPoint;

// Fields are compared in the form in which they are saved, which covers parts, their payloads and
// view points at once and leaves out pointers, which may differ after an undo.
std::vector<std::uint8_t> Field(const Schema& schema) { return ProjectBytes(schema); }

// The reference must not be kept across an undo or redo, which can put a new part in the cell.
MacroBlock& MacroAt(Schema& schema, int col, int row) { return dynamic_cast<MacroBlock&>(*schema.At(col, row)); }

// Recorded before its edit, as the editor does; undo must give back the field before the edit, redo the
// field after it, and so on back and forth.
struct KindCase {
    // This names the case in failure messages, while name below is the text that the undo and redo
    // captions must contain.
    const char* what;
    const char* name;
    // It gets the schema because most operations copy the old contents of their cells when they
    // are constructed. It therefore has to run before edit.
    std::function<std::unique_ptr<EditOperation>(Schema&)> record;
    std::function<void(Schema&)> edit;
};

TEST(UndoHistory, EveryKindUndoesAndRedoesItsEdit) {
    // The cases count on the field drawn below: a block at (0, 0), a line with point B at (1, 0),
    // a macro block at (2, 0), a line with point A at (3, 0), a vertical line at (2, 1) and a
    // comment at (0, 2). The line drawn upward asks for four cells from row 1, of which only rows
    // 1 and 0 exist, so the record has to stop at the edge.
    const KindCase cases[] = {
        {"placing a part", "Поставить деталь", [](Schema&) { return std::make_unique<PlacePartOperation>(4, 4); },
         [](Schema& s) { s.Put(4, 4, CreatePart(6)); }},
        {"deleting a block", "Удалить деталь", [](Schema& s) { return std::make_unique<DeletePartOperation>(s, 2, 0); },
         [](Schema& s) {
             // Both corners of a region belong to it, so equal corners mean a single cell.
             DeleteRegion(s, {2, 0, 2, 0});
         }},
        {"deleting a line that carries point B", "Удалить деталь",
         [](Schema& s) { return std::make_unique<DeletePartOperation>(s, 1, 0); },
         [](Schema& s) {
             // The cell carries a marked point, so undoing has to bring back the mark together
             // with the line.
             DeleteRegion(s, {1, 0, 1, 0});
         }},
        {"changing a macro block's names", "Свойства детали",
         [](Schema& s) { return std::make_unique<PartPropertiesOperation>(s, 2, 0); },
         [](Schema& s) { MacroAt(s, 2, 0).bodyName = "другое.mv"; }},
        {"changing a comment's text", "Свойства детали",
         [](Schema& s) { return std::make_unique<PartPropertiesOperation>(s, 0, 2); },
         [](Schema& s) { dynamic_cast<CommentCell&>(*s.At(0, 2)).text = "второй"; }},
        {"emptying a comment deletes it", "Удалить деталь",
         [](Schema& s) { return std::make_unique<DeletePartOperation>(s, 0, 2); },
         [](Schema& s) { s.Put(0, 2, nullptr); }},
        {"a line drawn across a block and a line", "Соединительная линия",
         [](Schema& s) { return std::make_unique<ConnectionLineOperation>(s, 0, 1, kRight, 5); },
         [](Schema& s) {
             testing::Draw(s, "lR lR", 0, 1);
             // 0x0A sets the left and right bits. They are added to the vertical segments already
             // there, so undo has to restore the old bits rather than empty the cell.
             testing::LineAt(s, 2, 1).segments |= 0x0A;  // the line at (2, 1) is crossed
             testing::LineAt(s, 2, 1).arrows |= 0x08;
             testing::Draw(s, "lR", 4, 1);
         }},
        {"a line drawn upward out of the field", "Соединительная линия",
         [](Schema& s) { return std::make_unique<ConnectionLineOperation>(s, 5, 1, kTop, 4); },
         [](Schema& s) { testing::Draw(s, "bT\nbT", 5, 0); }},
        {"marking a point that moves from another cell", "Пометить точку",
         [](Schema& s) { return std::make_unique<MarkPointOperation>(s, 3, 0); },
         [](Schema& s) { MarkPoint(s, 1, 3, 0); }},
        {"marking a new point", "Пометить точку",
         [](Schema& s) { return std::make_unique<MarkPointOperation>(s, 3, 0); },
         [](Schema& s) { MarkPoint(s, 4, 3, 0); }},
        {"unmarking a point", "Снять пометку",
         [](Schema& s) { return std::make_unique<UnmarkPointOperation>(s, 1, 0); },
         [](Schema& s) { s.viewPoints[1].marked = 0; }},
        {"cutting a block with a point inside", "Блоковая операция",
         [](Schema& s) {
             return std::make_unique<BlockOperation>(s, CellRegion{0, 0, 2, 1});
         },
         [](Schema& s) {
             // The cut is made as copy, then delete; the other order would put empty cells in the
             // buffer. Point B at (1, 0) lies inside the region.
             cellBuffer.CopyRegion(s, {0, 0, 2, 1});
             DeleteRegion(s, {0, 0, 2, 1});
         }},
        {"pasting over a point", "Блоковая операция",
         [](Schema& s) {
             return std::make_unique<BlockOperation>(s, CellRegion{3, 0, 4, 1});
         },
         [](Schema& s) {
             // The copied region is two cells by two and lands on (3, 0) to (4, 1), exactly the
             // region recorded. It covers the line with point A.
             cellBuffer.CopyRegion(s, {0, 2, 1, 3});
             cellBuffer.PasteRegion(s, 3, 0);
         }},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.what);
        // K -> line (B) -> macro -> line (A); a comment below.
        auto schema = DrawSchema(
            "0 lR @тело.mv lR\n"
            ". . . .\n"
            "# . . .");
        dynamic_cast<CommentCell&>(*schema->At(0, 2)).text = "первый";
        MarkPoint(*schema, 0, 3, 0);
        MarkPoint(*schema, 1, 1, 0);
        testing::Draw(*schema, "tB", 2, 1);

        UndoHistory history;
        const auto before = Field(*schema);
        history.Record(c.record(*schema));
        c.edit(*schema);
        const auto after = Field(*schema);
        // If the edit changed nothing, the comparisons below would pass without testing anything.
        ASSERT_NE(before, after);
        EXPECT_EQ(history.UndoCaption(), std::string("Отменить ") + c.name);
        // The second round shows that undo and redo leave a record complete enough to be used
        // again.
        for (int round = 0; round < 2; ++round) {
            // The flag is cleared so that the 1 below must come from Undo itself.
            schema->modified = 0;
            ASSERT_TRUE(history.Undo(*schema));
            EXPECT_EQ(Field(*schema), before);
            EXPECT_EQ(schema->modified, 1);
            EXPECT_EQ(history.RedoCaption(), std::string("Повторить ") + c.name);
            ASSERT_TRUE(history.Redo(*schema));
            EXPECT_EQ(Field(*schema), after);
        }
    }
}

TEST(UndoHistory, PlacedPartComesBackWithItsDefaults) {
    auto schema = NewSchema();
    UndoHistory history;
    // The operation is given only the cell, not the part, which is placed afterwards. What was
    // placed can therefore be learned from the field only when it is undone.
    history.Record(std::make_unique<PlacePartOperation>(1, 1));
    schema->Put(1, 1, CreatePart(kMacroBlockCode));
    MacroAt(*schema, 1, 1).macroName = "Б";  // changed without a record of its own
    history.Undo(*schema);
    EXPECT_EQ(schema->At(1, 1), nullptr);
    history.Redo(*schema);
    ASSERT_NE(schema->At(1, 1), nullptr);
    // Redo makes a new part of the same type with its default name. The change to the name is lost
    // because no record covered it.
    EXPECT_EQ(MacroAt(*schema, 1, 1).macroName, "A");
}

TEST(UndoHistory, PropertiesComeBackInAFreshPart) {
    auto schema = DrawSchema("@тело.mv");
    UndoHistory history;
    history.Record(std::make_unique<PartPropertiesOperation>(*schema, 0, 0));
    // The pointer is kept only to compare identity. It must not be followed after the undo, when
    // the part it pointed to no longer exists.
    const Part* edited = schema->At(0, 0);
    MacroAt(*schema, 0, 0).bodyName = "другое.mv";
    history.Undo(*schema);
    EXPECT_NE(schema->At(0, 0), edited);  // the part the editor changed is gone, with all it owned
    EXPECT_EQ(MacroAt(*schema, 0, 0).bodyName, "тело.mv");
    history.Redo(*schema);
    EXPECT_EQ(MacroAt(*schema, 0, 0).bodyName, "другое.mv");
}

// Counts the records alive, to show which slots the history still holds.
class CountedOperation : public EditOperation {
public:
    // Constructor and destructor keep this count, so it shows records that the history has really
    // destroyed, which its captions cannot show.
    static inline int alive = 0;
    CountedOperation() : EditOperation(0, 0) { ++alive; }
    ~CountedOperation() override { --alive; }
    std::string OpName() const override { return "Счётчик"; }
    void OpUndo(Schema&) override {}
    void OpRedo(Schema&) override {}
};

// Records place-part operations on cells (k, 0), placing a proportional link each time.
void PlaceParts(UndoHistory& history, Schema& schema, int from, int count) {
    for (int k = from; k < from + count; ++k) {
        // The record is made before the part is placed, the order the operations expect.
        history.Record(std::make_unique<PlacePartOperation>(k, 0));
        schema.Put(k, 0, CreatePart(6));
    }
}

TEST(UndoHistory, HoldsTheLast32Operations) {
    auto schema = NewSchema();
    UndoHistory history;
    EXPECT_EQ(history.UndoCaption(), "Нечего отменить");
    EXPECT_EQ(history.RedoCaption(), "Нечего повторить");
    // The first placement is made apart from the rest to keep the field that 32 undos should lead
    // back to.
    PlaceParts(history, *schema, 0, 1);
    const auto afterFirst = Field(*schema);
    PlaceParts(history, *schema, 1, 32);
    const auto afterAll = Field(*schema);
    // Of the 33 slots only 32 can be undone. The thirty-third record pushes the first one out, so
    // the oldest reachable slot moves to 1.
    EXPECT_EQ(history.top(), 0);  // wrapped: 33 records went through slots 0..32
    EXPECT_EQ(history.oldest(), 1);

    for (int undo = 0; undo < 32; ++undo) ASSERT_TRUE(history.Undo(*schema)) << undo;
    EXPECT_FALSE(history.Undo(*schema));
    EXPECT_EQ(history.UndoCaption(), "Нечего отменить");
    EXPECT_EQ(Field(*schema), afterFirst);  // the first placement is beyond recall
    for (int redo = 0; redo < 32; ++redo) ASSERT_TRUE(history.Redo(*schema)) << redo;
    EXPECT_FALSE(history.Redo(*schema));
    EXPECT_EQ(Field(*schema), afterAll);
}

TEST(UndoHistory, RecordingAfterUndosDropsTheRedoSlotsForGood) {
    auto schema = NewSchema();
    UndoHistory history;
    for (int k = 0; k < 5; ++k) history.Record(std::make_unique<CountedOperation>());
    history.Undo(*schema);
    history.Undo(*schema);
    history.Record(std::make_unique<CountedOperation>());
    // Five records less two undone leave three, and the new one makes four.
    EXPECT_EQ(CountedOperation::alive, 4);  // the two undone records are released, not only skipped
    EXPECT_FALSE(history.Redo(*schema));
    EXPECT_EQ(history.RedoCaption(), "Нечего повторить");

    // Round the ring several times with undos in between: the ring never holds more than it can reach.
    for (int k = 0; k < 100; ++k) {
        history.Record(std::make_unique<CountedOperation>());
        // An undo follows at k = 0, 7, 14 and so on up to 98. The record at k = 99 then drops the
        // last redo slot and fills the history up to 32 again.
        if (k % 7 == 0) history.Undo(*schema);
    }
    int reachable = 0;
    while (history.Undo(*schema)) ++reachable;
    EXPECT_EQ(reachable, 32);
    // Undone records are still alive, because they are needed for redo. The next record makes all
    // 32 unreachable at once, and only the new one remains.
    EXPECT_EQ(CountedOperation::alive, 32);
    history.Record(std::make_unique<CountedOperation>());
    EXPECT_EQ(CountedOperation::alive, 1);
}

TEST(UndoHistory, SequencesOfEditsUndoToTheFirstField) {
    auto schema = DrawSchema("0 lR @тело.mv lR");
    MarkPoint(*schema, 0, 3, 0);
    UndoHistory history;
    std::vector<std::vector<std::uint8_t>> fields = {Field(*schema)};
    // The operation is built as an argument, so it copies the field before the edit runs. After k
    // steps fields[k] holds the result, and fields[0] is the start.
    auto step = [&](std::unique_ptr<EditOperation> op, const std::function<void()>& edit) {
        history.Record(std::move(op));
        edit();
        fields.push_back(Field(*schema));
    };
    step(std::make_unique<PartPropertiesOperation>(*schema, 2, 0), [&] { MacroAt(*schema, 2, 0).macroName = "Рег"; });
    // The cut also fills the shared cell buffer, and the paste two steps further on takes its
    // contents from there. The two steps cannot change places.
    step(std::make_unique<BlockOperation>(*schema, CellRegion{0, 0, 3, 0}), [&] {
        cellBuffer.CopyRegion(*schema, {0, 0, 3, 0});
        DeleteRegion(*schema, {0, 0, 3, 0});
    });
    step(std::make_unique<BlockOperation>(*schema, CellRegion{0, 2, 3, 2}),
         [&] { cellBuffer.PasteRegion(*schema, 0, 2); });
    // Point A goes to the pasted line at (1, 2), and the next step deletes that very line, so the
    // undo of the deletion has to restore a mark set during the sequence.
    step(std::make_unique<MarkPointOperation>(*schema, 1, 2), [&] { MarkPoint(*schema, 0, 1, 2); });
    step(std::make_unique<DeletePartOperation>(*schema, 1, 2), [&] { DeleteRegion(*schema, {1, 2, 1, 2}); });

    // Undoing step k must give the field after step k - 1. The five steps are undone down to
    // fields[0], then redone in order up to the last field.
    for (std::size_t k = fields.size() - 1; k > 0; --k) {
        ASSERT_TRUE(history.Undo(*schema));
        EXPECT_EQ(Field(*schema), fields[k - 1]) << "after undoing step " << k;
    }
    for (std::size_t k = 1; k < fields.size(); ++k) {
        ASSERT_TRUE(history.Redo(*schema));
        EXPECT_EQ(Field(*schema), fields[k]) << "after redoing step " << k;
    }
}

}  // namespace
}  // namespace mivo

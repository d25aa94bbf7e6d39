// The compiler: tracing lines to their producers, the faults it reports, view points and macro nesting.
#include "model/compiler.h"
#include "model/part_registry.h"
#include "model/schema.h"
#include "support/schema_drawing.h"

#include <gtest/gtest.h>

#include <vector>

namespace mivo {
namespace {

using testing::DrawSchema;
using testing::MarkPoint;

// Follows the links that Compile leaves in the schema, starting at head. The pointers are borrowed
// from the schema and are valid only while its cells stay in place.
std::vector<Block*> ListOf(const Schema& schema) {
    std::vector<Block*> list;
    for (Block* b = schema.head; b; b = b->next) list.push_back(b);
    return list;
}

Block* BlockAt(const Schema& schema, int col, int row) { return AsBlock(schema.At(col, row)); }

// What one input of one block is traced back to.
enum class Expect { Block, Zero, None, Error };

// One row of the trace table. The error code defaults to 0, so only the rows that expect a fault
// have to give one.
struct TraceCase {
    const char* what;
    const char* drawing;
    int col, row, side;  // the block and the input side asked about
    Expect expect;
    int fromCol, fromRow;  // the producer for Expect::Block, the fault's cell for Expect::Error
    std::uint8_t error = 0;
};

TEST(Compiler, TracesInputsThroughLines) {
    // In the drawings a capital letter marks the side by which a signal leaves a line cell. In the
    // case with two corners it leaves block 0 to the right, enters `lB` and goes down, enters `tR`
    // from above, and reaches block 6 through `lR`. Zero and None differ: a line that ends in an
    // empty cell yields the zero source, while an input that no line flows into stays null.
    const TraceCase cases[] = {
        {"neighbouring blocks are not connected", "0 6", 1, 0, kLeft, Expect::None, 0, 0},
        {"a straight line", "0 lR 6", 2, 0, kLeft, Expect::Block, 0, 0},
        {"a line with two corners",
         "0 lB . .\n"
         ". tR lR 6",
         3, 1, kLeft, Expect::Block, 0, 0},
        {"a dangling line reads the zero source", ". lR 6", 2, 0, kLeft, Expect::Zero, 0, 0},
        {"a line that leaves the field", "lR 6", 1, 0, kLeft, Expect::None, 0, 0},
        {"a cell with no segment toward the block", "0 tB 6", 2, 0, kLeft, Expect::None, 0, 0},
        {"a line that flows away from the block", "0 lR rL 6", 3, 0, kLeft, Expect::None, 0, 0},
        {"a line meeting another line head-on", ". lR rL lR 6", 4, 0, kLeft, Expect::Zero, 0, 0},
        {"the first branch of a junction",
         "0 lRB* 6\n"
         ". tR 6",
         2, 0, kLeft, Expect::Block, 0, 0},
        {"the second branch of a junction",
         "0 lRB* 6\n"
         ". tR 6",
         2, 1, kLeft, Expect::Block, 0, 0},
        {"the horizontal signal of a crossing",
         ". 0 .\n"
         "0 tlBR 6\n"
         ". 6 .",
         2, 1, kLeft, Expect::Block, 0, 1},
        {"the vertical signal of a crossing",
         ". 0 .\n"
         "0 tlBR 6\n"
         ". 6 .",
         1, 2, kTop, Expect::Block, 1, 0},
        {"a crossing gives the block above no input",
         ". 0 .\n"
         "0 tlBR 6\n"
         ". 6 .",
         1, 0, kBottom, Expect::None, 0, 0},
        {"a closed ring of lines is a strange connection",
         "bR lBR* 6\n"
         "rT tL .",
         2, 0, kLeft, Expect::Error, -1, -1, kErrorStrangeConnection},
        {"one output used through two sides",
         ". bR 6 .\n"
         ". 0 lR 6",
         3, 1, kLeft, Expect::Error, 1, 1, kErrorTwoOutputs},
        {"a line into a comment", "# lR 6", 2, 0, kLeft, Expect::Error, 0, 0, kErrorStrangeConnection},
        {"a dotted crossing has two input ends",
         ". 0 .\n"
         "0 tlBR* 6\n"
         ". 6 .",
         2, 1, kLeft, Expect::Error, 1, 1, kErrorStrangeConnection},
    };
    for (const TraceCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto schema = DrawSchema(c.drawing);
        testing::Draw(*schema, "T", 199, 199);  // a view point far away, so that the compile does not end on error 9
        MarkPoint(*schema, 0, 199, 199);
        Compile(*schema);
        if (c.expect == Expect::Error) {
            EXPECT_EQ(errorCode, c.error);
            // A negative cell in the table means that only the code is checked, as for the closed
            // ring, where no single cell is singled out.
            if (c.fromCol >= 0) {
                EXPECT_EQ(errorCol, c.fromCol);
                EXPECT_EQ(errorRow, c.fromRow);
            }
            // After a fault the inputs are not looked at, because the compile did not run to a
            // good end.
            continue;
        }
        // Has to be an ASSERT, as the inputs read below are meaningful only after a compile
        // without faults.
        ASSERT_EQ(errorCode, 0) << ErrorMessage(errorCode) << " at " << errorCol << "," << errorRow;
        Block* input = BlockAt(*schema, c.col, c.row)->inputs[static_cast<std::size_t>(c.side)];
        switch (c.expect) {
        case Expect::None: EXPECT_EQ(input, nullptr); break;
        case Expect::Zero: EXPECT_EQ(input, &schema->ZeroSource()); break;
        default: EXPECT_EQ(input, BlockAt(*schema, c.fromCol, c.fromRow)); break;
        }
    }
    // The error state is global and the last cases leave a fault in it, so it is cleared for
    // whatever runs next.
    ClearError();
}

TEST(Compiler, ListsBlocksInRowOrderAndTheZeroSourceOnce) {
    auto schema = DrawSchema(
        "0 . . .\n"
        ". lR 6 .\n"
        ". lR 6 .");
    // The point sits on the first dangling line, so it must be linked to the zero source just like
    // the input of the block beside it.
    MarkPoint(*schema, 0, 1, 1);
    Compile(*schema);
    ASSERT_EQ(errorCode, 0);
    Block& zero = schema->ZeroSource();
    // The zero source enters the list when the first dangling line is traced, just ahead of the
    // block that reads it. The second dangling line finds it already listed and does not add it
    // again.
    const std::vector<Block*> expected = {BlockAt(*schema, 0, 0), &zero, BlockAt(*schema, 2, 1),
                                          BlockAt(*schema, 2, 2)};
    EXPECT_EQ(ListOf(*schema), expected);
    EXPECT_EQ(schema->viewPoints[0].block, &zero);
    EXPECT_EQ(zero.output, 0.0);
}

TEST(Compiler, ZeroSourcesOfTwoSchemasShareNoLinks) {
    auto first = DrawSchema(". lR 6");
    auto second = DrawSchema(". lR 7 lR 6");
    MarkPoint(*first, 0, 1, 0);
    MarkPoint(*second, 0, 1, 0);
    Compile(*first);
    ASSERT_EQ(errorCode, 0);
    // Taken before the second compile. The list runs through the blocks' own `next` fields, so one
    // zero source shared by both schemas would have its link overwritten and the first list would
    // run on into the second.
    const std::vector<Block*> firstList = ListOf(*first);
    Compile(*second);
    ASSERT_EQ(errorCode, 0);
    EXPECT_EQ(ListOf(*first), firstList);  // compiling the second schema left the first list intact
    EXPECT_NE(&first->ZeroSource(), &second->ZeroSource());
    // The three entries are the zero source for the dangling line and the blocks 7 and 6.
    EXPECT_EQ(ListOf(*second).size(), 3u);
}

TEST(Compiler, ViewPoints) {
    auto schema = DrawSchema("0 lR 6 lR");
    MarkPoint(*schema, 0, 1, 0);
    // This line leads nowhere, yet the point on it is still traced back to block 6, which feeds
    // it.
    MarkPoint(*schema, 1, 3, 0);
    MarkPoint(*schema, 2, 2, 0);  // on a block: points belong on lines
    schema->viewPoints[3].marked = 1;
    schema->viewPoints[3].col = 250;  // outside the field, as a damaged file may say
    // Old pointers must not survive a compile: point 0 has to be relinked to its producer, and
    // point 2, which stands on a block, has to be reset to null.
    schema->viewPoints[0].block = schema->viewPoints[2].block = &schema->ZeroSource();  // stale
    Compile(*schema);
    ASSERT_EQ(errorCode, 0);
    EXPECT_EQ(schema->viewPoints[0].block, BlockAt(*schema, 0, 0));
    EXPECT_EQ(schema->viewPoints[1].block, BlockAt(*schema, 2, 0));
    EXPECT_EQ(schema->viewPoints[2].block, nullptr);
    EXPECT_EQ(schema->viewPoints[3].block, nullptr);
}

TEST(Compiler, NoPlacedViewPointIsErrorNineWithoutACell) {
    auto schema = DrawSchema("0 lR 6");
    schema->viewPoints[5].marked = 1;
    // Rows run from 0 to 199, so 200 is the first one outside. The only marked point is thus not
    // placed, and the compile ends as if there were none.
    schema->viewPoints[5].row = 200;
    Compile(*schema);
    EXPECT_EQ(errorCode, kErrorNoViewPoints);
    // The fault concerns the schema as a whole, so the column is -1 instead of pointing at a cell.
    EXPECT_EQ(errorCol, -1);
    EXPECT_EQ(ListOf(*schema).size(), 2u);  // the blocks were compiled all the same
    ClearError();
}

TEST(Compiler, SetsNonlinearAndPulseFlags) {
    // Code 20 sets only the nonlinear flag and code 13 only the pulse flag. The last drawing
    // checks that flags raised by different blocks of one schema add up.
    const struct {
        const char* drawing;
        std::uint8_t nonlinear, pulse;
    } cases[] = {{"0 lR 6", 0, 0}, {"0 lR 20", 1, 0}, {"0 lR 13", 0, 1}, {"0 lR 101 lR 21", 1, 1}};
    for (const auto& c : cases) {
        auto schema = DrawSchema(c.drawing);
        MarkPoint(*schema, 0, 1, 0);
        Compile(*schema);
        ASSERT_EQ(errorCode, 0);
        EXPECT_EQ(schema->hasNonlinear, c.nonlinear) << c.drawing;
        EXPECT_EQ(schema->hasPulse, c.pulse) << c.drawing;
    }
}

TEST(Compiler, TerminalsOnlyInBodiesAndOnlyOnce) {
    auto top = DrawSchema("M1 lR 6");
    MarkPoint(*top, 0, 1, 0);
    // Without links the schema is compiled as a top-level one, where a terminal has nothing to
    // connect to. Passing links, as below, is what makes it a body.
    Compile(*top);
    EXPECT_EQ(errorCode, kErrorTerminalOnMainSchema);
    EXPECT_EQ(errorCol, 0);
    EXPECT_EQ(errorRow, 0);

    auto body = DrawSchema(
        "M1 lR 6\n"
        "M1 lR 6");
    MacroLinks links{};
    Compile(*body, &links);
    EXPECT_EQ(errorCode, kErrorDuplicateTerminal);
    EXPECT_EQ(errorCol, 0);
    // The second terminal in row order is reported, the one that repeats a number already met.
    EXPECT_EQ(errorRow, 1);
    ClearError();
}

TEST(Compiler, BodyTerminalsConnectToTheMacroLinks) {
    auto outer = DrawSchema("0 0 0 0");
    auto body = DrawSchema(
        "M0 . .\n"
        "tB . .\n"
        "6 lR M3\n"
        ". M1 6");
    // Entries 0 to 2 are given to the compile as the producers behind the terminals M0 to M2.
    // Entry 3 goes the other way: it starts as null, and the compile fills it with the block that
    // feeds M3.
    MacroLinks links = {BlockAt(*outer, 0, 0), BlockAt(*outer, 1, 0), BlockAt(*outer, 2, 0), nullptr};
    Compile(*body, &links);
    ASSERT_EQ(errorCode, 0) << ErrorMessage(errorCode);
    Block* link = BlockAt(*body, 0, 2);
    // The trace runs up from block 6 through the line to M0 and ends at the outer block, so no
    // terminal appears as a producer in its own right.
    EXPECT_EQ(link->inputs[kTop], links[0]);
    EXPECT_EQ(links[3], link);
    EXPECT_EQ(BlockAt(*body, 2, 3)->inputs[kLeft], links[1]);  // a terminal touching its block needs no line

    MacroLinks more{};
    auto bad = DrawSchema("M2\ntB\n6");  // the bottom-input terminal's signal leaves upward only
    Compile(*bad, &more);
    EXPECT_EQ(errorCode, kErrorStrangeConnection);
    EXPECT_EQ(errorRow, 0);
    ClearError();
}

// A block standing for a macro block: its Check compiles its body as a nested schema.
class NestingBlock : public Block {
public:
    // The macro owns its body, so the raw pointers to the body that the tests keep are valid only
    // while the macro stays in its schema.
    std::unique_ptr<Schema> body;
    MacroLinks links{};

    NestingBlock() { typeCode = kMacroBlockCode; }
    void Draw(const Rect&, Canvas&) const override {}
    void Check() override {
        // Relies on the compiler having connected this block's inputs before it calls Check. The
        // links are rebuilt each time, so the output entry is null again when the body is compiled
        // anew.
        links = {inputs[0], inputs[1], inputs[2], nullptr};
        // Here the compiler calls itself through the block, so each macro inside a body adds one
        // level of nesting.
        Compile(*body, &links);
    }
    // Gives out the body without handing over ownership.
    Schema* ExpandedBody() const override { return body.get(); }
};

// A top-level schema holding a chain of `depth` macro blocks nested one in the other.
std::unique_ptr<Schema> NestedChain(int depth) {
    // The line in column 2 exists only to carry the view point, without which the compile would
    // end on error 9.
    auto top = DrawSchema(". . lR");
    MarkPoint(*top, 0, 2, 0);
    Schema* holder = top.get();
    for (int level = 0; level < depth; ++level) {
        auto macro = std::make_unique<NestingBlock>();
        macro->body = DrawSchema("0 lR 6");
        // Fetched before the macro is moved into the schema, since the local pointer is null
        // afterwards. The body itself keeps its address.
        Schema* next = macro->body.get();
        // In the top schema this cell was empty. In each body it replaces the line between the two
        // blocks, so every level holds one macro.
        holder->Put(1, 0, std::move(macro));
        holder = next;
    }
    return top;
}

TEST(Compiler, MacroNestingIsLimitedToTenLevels) {
    auto ten = NestedChain(10);
    Compile(*ten);
    EXPECT_EQ(errorCode, 0) << ErrorMessage(errorCode);
    // The depth is a global counter, and it has to be back at zero, or later compiles would start
    // with part of the limit already used up.
    EXPECT_EQ(macroDepth, 0);

    auto eleven = NestedChain(11);
    Compile(*eleven);
    EXPECT_EQ(errorCode, kErrorMacroNesting);
    ClearError();
}

TEST(Compiler, SiblingMacrosDoNotAddUpToTheNestingLimit) {
    auto top = DrawSchema(". . lR");
    MarkPoint(*top, 0, 2, 0);
    // Twelve macros side by side exceed the limit of ten, but each is only one level deep. This
    // fails if the depth is not lowered again after each body.
    for (int row = 1; row <= 12; ++row) {
        auto macro = std::make_unique<NestingBlock>();
        macro->body = DrawSchema("0 lR 6");
        top->Put(0, row, std::move(macro));
    }
    Compile(*top);
    EXPECT_EQ(errorCode, 0) << ErrorMessage(errorCode);
}

TEST(Compiler, SplicesBodyListsAtTheEnd) {
    auto top = DrawSchema("0 lR . lR 6");
    MarkPoint(*top, 0, 3, 0);
    auto macro = std::make_unique<NestingBlock>();
    macro->body = DrawSchema("M1 lR 7 lR M3");
    // Kept because `macro` is null once it has been moved into the schema, while the checks below
    // still need the block.
    NestingBlock* macroBlock = macro.get();
    top->Put(2, 0, std::move(macro));
    Compile(*top);
    ASSERT_EQ(errorCode, 0) << ErrorMessage(errorCode);
    // The body's block 7 follows the whole outer list, even though its macro stands between the
    // two outer blocks.
    const std::vector<Block*> expected = {BlockAt(*top, 0, 0), macroBlock, BlockAt(*top, 4, 0),
                                          BlockAt(*macroBlock->body, 2, 0)};
    EXPECT_EQ(ListOf(*top), expected);
    // The input passes through both levels: outer block 0 feeds the macro, Check hands it on in
    // the links, and M1 gives it to block 7.
    EXPECT_EQ(BlockAt(*macroBlock->body, 2, 0)->inputs[kLeft], BlockAt(*top, 0, 0));
    EXPECT_EQ(macroBlock->links[3], BlockAt(*macroBlock->body, 2, 0));
}

TEST(Compiler, FaultInsideABodyNamesTheBodyAndItsCell) {
    auto top = DrawSchema("0 lR . lR 6\n. . . . 6");
    MarkPoint(*top, 0, 3, 0);
    auto macro = std::make_unique<NestingBlock>();
    // The line cell `tb` has no side by which a signal leaves, and it stands at column 2, row 1 of
    // the body. The fault must be given in those terms, not as the macro's place in the outer
    // schema.
    macro->body = DrawSchema("M1 lR 7\n. . tb");
    Schema* body = macro->body.get();
    top->Put(2, 0, std::move(macro));
    Compile(*top);
    EXPECT_EQ(errorCode, kErrorStrangeConnection);
    EXPECT_EQ(errorSchema, body);
    EXPECT_EQ(errorCol, 2);
    EXPECT_EQ(errorRow, 1);

    // A fault after a body that compiled well is the outer schema's own.
    body->Put(2, 1, nullptr);
    // Its Check sets nothing but the error code, so the schema and the cell checked below must be
    // filled in by the compiler.
    struct Refusing : Block {
        void Draw(const Rect&, Canvas&) const override {}
        void Check() override { errorCode = kErrorBadParameter; }
    };
    auto refusing = std::make_unique<Refusing>();
    refusing->typeCode = 6;
    top->Put(4, 1, std::move(refusing));
    // Compiled again without clearing the error first, so the body recorded as the place of the
    // earlier fault must give way to the outer schema.
    Compile(*top);
    EXPECT_EQ(errorCode, kErrorBadParameter);
    EXPECT_EQ(errorSchema, top.get());
    EXPECT_EQ(errorCol, 4);
    EXPECT_EQ(errorRow, 1);
    ClearError();
}

TEST(Compiler, SmallestMaxStep) {
    // Reports whatever step limit the test gives it, so the search can be checked with chosen
    // numbers.
    struct Stepping : ParamBlock {
        double step;
        explicit Stepping(double s) : step(s) { typeCode = 7; }
        void Draw(const Rect&, Canvas&) const override {}
        double MaxStep() const override { return step; }
    };
    Schema schema;
    // 100 is the upper bound the search starts from. It is the answer for an empty schema, and
    // also for the next case, where the block would allow 250.
    EXPECT_EQ(SmallestMaxStep(schema), 100.0);
    schema.Put(3, 3, std::make_unique<Stepping>(250.0));
    EXPECT_EQ(SmallestMaxStep(schema), 100.0);
    schema.Put(4, 4, CreatePart(6));  // the default 0.1
    schema.Put(5, 5, std::make_unique<Stepping>(0.004));
    // A line cell sets no limit, so the result is the smallest of 100, 250, 0.1 and 0.004.
    schema.Put(6, 6, CreatePart(kConnectionCellCode));
    EXPECT_EQ(SmallestMaxStep(schema), 0.004);
}

}  // namespace
}  // namespace mivo

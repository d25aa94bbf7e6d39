// The parameter-control block: which blocks it may control, the compile errors of its target, the latch
// of its first non-zero input, and the step at which the target sees a written value in either
// evaluation order.
#include "block_test_support.h"

#include "blocks/parameter_control.h"
#include "model/compiler.h"
#include "model/error_state.h"
#include "model/part_registry.h"
#include "model/run.h"
#include "support/schema_drawing.h"

#include <gtest/gtest.h>

namespace mivo::blocktest {
namespace {

using ParameterControlTest = BlockLibraryTest;

ParameterControl& ControlAt(const Schema& schema, Cell cell) {
    return dynamic_cast<ParameterControl&>(BlockAt(schema, cell));
}

TEST_F(ParameterControlTest, PropertiesFindTheBlockDiagonallyAboveToTheLeft) {
    const struct {
        const char* drawing;  // the control block is always at (1, 1)
        const char* refusal;  // empty: the block at (0, 0) is offered
    } cases[] = {
        {"6 .\n. 40", ""},
        {"33 .\n. 40", ""},
        {". 6\n6 40", "Управляемый блок не найден!"},  // the neighbours do not count
        {"lR .\n. 40", "Управляемый блок не найден!"},
        {"# .\n. 40", "Управляемый блок не найден!"},
        {"1 .\n. 40", "Блок не может быть управляемым!"},   // a summator: no parameters
        {"34 .\n. 40", "Блок не может быть управляемым!"},  // the multiplier: none either
        {"35 .\n. 40", "Блок не может быть управляемым!"},  // a switch has a parameter, but its code is above 34
        {"115 .\n. 40", "Блок не может быть управляемым!"},
        {"43 .\n. 40", "Блок не может быть управляемым!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.drawing);
        auto schema = testing::DrawSchema(c.drawing);
        const ControlTargetChoice choice = ChooseControlTarget(*schema, 1, 1);
        EXPECT_EQ(choice.refusal, c.refusal);
        EXPECT_EQ(choice.target, *c.refusal ? nullptr : &ParamBlockAt(*schema, {0, 0}));
    }
    // In the first column or row there is no cell above and to the left.
    auto schema = testing::DrawSchema("40 40\n40 .");
    for (Cell cell : {Cell{0, 0}, Cell{1, 0}, Cell{0, 1}})
        EXPECT_EQ(ChooseControlTarget(*schema, cell.col, cell.row).refusal, "Управляемый блок не найден!");
}

// A gain at (2, 0) fed by a constant, its output read at (3, 0); the control block at (3, 1) is fed from
// a constant on its right and controls the gain's K.
std::unique_ptr<Schema> GainUnderControl() {
    auto schema = testing::DrawSchema(
        "0 lR 6 lR . .\n"
        ". . . 40 rL 0");
    testing::MarkPoint(*schema, 0, 3, 0);
    ControlAt(*schema, {3, 1}).SetTarget(2, 0, 0);
    return schema;
}

TEST_F(ParameterControlTest, CompileErrorsOfTheTarget) {
    const struct {
        const char* what;
        void (*change)(Schema&);
        int error;
    } cases[] = {
        {"a controllable target", [](Schema&) {}, kNoError},
        {"never chosen",
         [](Schema& s) {
             ControlAt(s, {3, 1}).SetTarget(-1, -1, 0);
         },
         30},
        {"only the column chosen",
         [](Schema& s) {
             ControlAt(s, {3, 1}).targetRow = -1;
         },
         30},
        {"the target cell emptied", [](Schema& s) { s.Put(2, 0, nullptr); }, 30},
        {"a comment in the target cell", [](Schema& s) { s.Put(2, 0, CreatePart(kCommentCode)); }, 30},
        {"a block above code 34 there", [](Schema& s) { s.Put(2, 0, CreatePart(35)); }, 31},
        {"a block without parameters there", [](Schema& s) { s.Put(2, 0, CreatePart(1)); }, 31},
        {"a parameter the block lacks",
         [](Schema& s) {
             ControlAt(s, {3, 1}).paramIndex = 1;
         },
         31},
        {"a parameter the block has",
         [](Schema& s) {
             s.Put(0, 0, nullptr);  // the sawtooth takes no input
             s.Put(1, 0, nullptr);
             s.Put(2, 0, CreatePart(29));
             ControlAt(s, {3, 1}).paramIndex = 2;
         },
         kNoError},
        {"no input", [](Schema& s) { s.Put(4, 1, nullptr); }, kErrorInputCount},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto schema = GainUnderControl();
        c.change(*schema);
        const ModelFault fault = CompileForRun(*schema);
        EXPECT_EQ(fault.code, c.error) << fault.Describe();
        if (c.error) {
            EXPECT_EQ(fault.col, 3);
            EXPECT_EQ(fault.row, 1);
        }
    }
}

TEST_F(ParameterControlTest, CopiesAndLoadedSchemasForgetTheTarget) {
    auto schema = GainUnderControl();
    ASSERT_TRUE(CompilesForRun(*schema));
    auto copy = CopySchema(*schema);
    EXPECT_EQ(CompileForRun(*copy).code, 30);
    ByteWriter sizing(false);
    BlockAt(*schema, {3, 1}).Save(sizing);
    EXPECT_EQ(sizing.size(), 0u);
}

// A gain fed by the constant 1, so that its output is the K it computed with, and a control block
// diagonally below it to the right whose input is a held source the test sets at each step.
struct ControlledGain {
    const char* what;
    std::unique_ptr<Schema> schema;
    Cell gain, control;
    HeldSource* input;

    // Whether the control block comes before the gain in the evaluation list.
    bool ControlTicksFirst() const {
        for (const Block* b = schema->head; b; b = b->next) {
            if (b == &BlockAt(*schema, gain)) return false;
            if (b == &BlockAt(*schema, control)) return true;
        }
        return false;
    }
};

// The gain at (2, 0) ticks first: nothing connects it to the control block at (3, 1).
ControlledGain GainTickedFirst() {
    auto schema = GainUnderControl();
    HeldSource& input = PutHeldSource(*schema, {5, 1});
    return {"the gain ticks first", std::move(schema), {2, 0}, {3, 1}, &input};
}

// The control block's (zero) output joins the gain's input through a summator, which puts the control
// block at (5, 1) before the gain at (4, 0).
ControlledGain ControlTickedFirst() {
    auto schema = testing::DrawSchema(
        "0 lR 1 lR 6 lR . .\n"
        ". . rT rL rL 40 rL .");
    HeldSource& input = PutHeldSource(*schema, {7, 1});
    testing::MarkPoint(*schema, 0, 5, 0);
    ControlAt(*schema, {5, 1}).SetTarget(4, 0, 0);
    return {"the control block ticks first", std::move(schema), {4, 0}, {5, 1}, &input};
}

TEST_F(ParameterControlTest, TargetSeesAValueFromTheNextStepOnceTheFirstNonZeroInputLatches) {
    ControlledGain layouts[] = {GainTickedFirst(), ControlTickedFirst()};
    const struct {
        double input;
        std::uint8_t active;
        double gainSees;  // K at this step: the value written at the step before, once latched
    } steps[] = {{0, 0, 7}, {0, 0, 7}, {2, 1, 7}, {0, 1, 2}, {-3, 1, 0}, {5, 1, -3}};
    for (ControlledGain& layout : layouts) {
        SCOPED_TRACE(layout.what);
        ASSERT_TRUE(CompilesForRun(*layout.schema));
        EXPECT_EQ(layout.ControlTicksFirst(), layout.what == std::string("the control block ticks first"));
        ParamBlock& gain = ParamBlockAt(*layout.schema, layout.gain);
        ParameterControl& control = ControlAt(*layout.schema, layout.control);
        gain.params[0] = 7;
        ResetList(*layout.schema);
        for (int step = 0; step < 6; ++step) {
            layout.input->output = steps[step].input;
            TickList(*layout.schema, step);
            EXPECT_EQ(gain.output, steps[step].gainSees) << "step " << step;
            EXPECT_EQ(control.active, steps[step].active) << "step " << step;
        }
        EXPECT_EQ(control.output, 0);
        // At the end of the run the gain keeps the last value written.
        StopAll(*layout.schema);
        EXPECT_EQ(gain.params[0], 5);

        // A new run starts unlatched: a zero input leaves K alone.
        ResetList(*layout.schema);
        EXPECT_EQ(control.active, 0);
        layout.input->output = 0;
        TickList(*layout.schema, 0);
        TickList(*layout.schema, 1);
        EXPECT_EQ(gain.params[0], 5);
    }
}

}  // namespace
}  // namespace mivo::blocktest

// The block test helpers.
#include "block_test_support.h"

#include "blocks/block_library.h"
#include "model/compiler.h"
#include "model/error_state.h"
#include "model/part_registry.h"
#include "model/run_state.h"
#include "support/schema_drawing.h"

#include <stdexcept>

namespace mivo::blocktest {
namespace {

constexpr double kStep = 0.01;
// The held source is made directly, not through the registry: its code only has to be a source's
// (class 0) so that the compiler treats it as a block.
constexpr TypeCode kHeldSourceCode = 115;

}  // namespace

void BlockLibraryTest::SetUpTestSuite() { InstallBlockLibrary(); }

// Both are program-wide state, so a test that leaves a fault or monochrome set would otherwise
// affect the next one.
void BlockLibraryTest::TearDown() {
    ClearError();
    monochrome = false;
}

// Rows grow downward, so the top side subtracts. Any value other than the three named sides counts
// as right.
Cell Across(Cell from, int side, int distance) {
    switch (side) {
    case kTop: return {from.col, from.row - distance};
    case kLeft: return {from.col - distance, from.row};
    case kBottom: return {from.col, from.row + distance};
    default: return {from.col + distance, from.row};
    }
}

void Place(Schema& schema, Cell cell, std::string_view token) { testing::Draw(schema, token, cell.col, cell.row); }

// The lower-case letter is the side the signal enters by, the capital the side it leaves by:
// kRight gives "lR", kTop gives "bT".
std::string LineToward(int side) {
    constexpr std::string_view kSegments = "tlbr";
    constexpr std::string_view kArrows = "TLBR";
    return {kSegments[static_cast<std::size_t>(OppositeSide(side))], kArrows[static_cast<std::size_t>(side)]};
}

// With a block at (5, 3) and kLeft, the line "lR" goes to (4, 3) and the feeding part to (3, 3).
void FeedFrom(Schema& schema, Cell block, int side, std::string_view token) {
    Place(schema, Across(block, side), LineToward(OppositeSide(side)));
    Place(schema, Across(block, side, 2), token);
}

Block& BlockAt(const Schema& schema, Cell cell) {
    Block* block = AsBlock(schema.At(cell.col, cell.row));
    if (!block) throw std::logic_error("no block in the cell");
    return *block;
}

ParamBlock& ParamBlockAt(const Schema& schema, Cell cell) {
    auto* block = dynamic_cast<ParamBlock*>(&BlockAt(schema, cell));
    if (!block) throw std::logic_error("no parameter block in the cell");
    return *block;
}

::testing::AssertionResult CompilesForRun(Schema& schema) {
    const ModelFault fault = CompileForRun(schema);
    if (!fault) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << fault.Describe();
}

// Walks the list from `head`, so the schema must be compiled first. Time and step are set before
// the loop because a Reset may read them, as a delay link does to size its buffer.
void ResetList(Schema& schema) {
    modelTime = 0.0;
    timeStep = kStep;
    for (Block* b = schema.head; b; b = b->next) b->Reset();
}

void TickList(Schema& schema, int step) {
    // Multiplied rather than accumulated, so rounding errors do not build up over many steps.
    modelTime = step * kStep;
    for (Block* b = schema.head; b; b = b->next) b->Tick();
}

HeldSource& PutHeldSource(Schema& schema, Cell cell) {
    auto source = std::make_unique<HeldSource>();
    source->typeCode = kHeldSourceCode;
    // The reference is taken before the move empties `source`; the schema then owns the block, so
    // the reference must not outlive it.
    HeldSource& held = *source;
    schema.Put(cell.col, cell.row, std::move(source));
    return held;
}

}  // namespace mivo::blocktest

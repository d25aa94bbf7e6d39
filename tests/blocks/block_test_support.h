// Helpers for the block tests: the library installed, schemas placed cell by cell, runs ticked by hand.
#pragma once

#include "model/part.h"
#include "model/schema.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace mivo::blocktest {

// Installs the block library once; leaves no fault and normal colours behind each test.
class BlockLibraryTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    void TearDown() override;
};

struct Cell {
    int col;
    int row;
};

// The cell `distance` cells away from `from` across `side`.
Cell Across(Cell from, int side, int distance = 1);

// Puts the part of a drawing token (see support/schema_drawing.h) into one cell.
void Place(Schema& schema, Cell cell, std::string_view token);

// The token of a line cell whose signal runs toward `side`, entering from the opposite side: "lR" for
// the right.
std::string LineToward(int side);

// Feeds `block`'s input on `side` from a new part of `token` two cells away, through one line cell.
void FeedFrom(Schema& schema, Cell block, int side, std::string_view token);

Block& BlockAt(const Schema& schema, Cell cell);
ParamBlock& ParamBlockAt(const Schema& schema, Cell cell);

// Compiles as a run does, reporting any fault with its message.
::testing::AssertionResult CompilesForRun(Schema& schema);

// Resets every block of the evaluation list at time 0; then each TickList runs step j at j x dt.
void ResetList(Schema& schema);
void TickList(Schema& schema, int step);

// A source whose output and stepped flag the test sets; its Reset and Tick leave them alone.
class HeldSource : public Block {
public:
    void Draw(const Rect&, Canvas&) const override {}
    void Reset() override {}
};

HeldSource& PutHeldSource(Schema& schema, Cell cell);

}  // namespace mivo::blocktest

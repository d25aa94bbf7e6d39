// Locating the nonlinear part of a contour, and the contours where it cannot be separated.
#include "analysis/nonlinear_part.h"

#include <gtest/gtest.h>

#include "analysis/analysis_context.h"
#include "analysis/analysis_errors.h"
#include "contour_test_support.h"
#include "model/compiler.h"

namespace mivo {
namespace {

using testing::Cell;
using testing::Contour;
using testing::G1;
using testing::G2;
using testing::G3;

// One drawn contour with its expected outcome. The default cells {-1, -1} serve the failing rows,
// which name no cells: they equal what CellOf gives for a block that was not found, so success and
// failure go through the same comparisons.
struct NonlinearCase {
    const char* what;
    Contour contour;
    std::uint8_t code;
    Cell output{-1, -1};  // expected cells of the two blocks when code is 0
    Cell input{-1, -1};
};

// Searches the whole field for the cell holding exactly this block, by address. The null test
// keeps a missing block from matching a cell whose lookup is null as well; such a block gives {-1,
// -1}.
Cell CellOf(const Schema& schema, const Block* block) {
    for (int row = 0; row < kFieldSize; ++row)
        for (int col = 0; col < kFieldSize; ++col)
            if (block && schema.At(col, row) == block) return {col, row};
    return {-1, -1};
}

class FindNonlinearPartTest : public testing::ContourTest {};

TEST_F(FindNonlinearPartTest, Cases) {
    // The output is the last nonlinear block of the chain, the input is the block that feeds the
    // first one, so it lies outside the chain and may be the start block. Separation needs one
    // unbroken chain that the path cannot bypass and that no loop encloses. The last rows set two
    // errors apart: a linear path is "not separable", while a missing path to a nonlinear start
    // reports no nonlinearity.
    const NonlinearCase cases[] = {
        {"one nonlinear block between two links",
         {"", "0 lR . lR 20 lR . lR", {{{2, 0}, G1()}, {{6, 0}, G2()}}, {}, {1, 0}, {7, 0}},
         0,
         {4, 0},
         {2, 0}},
        {"fed by the start block itself",
         {"", "0 lR 20 lR . lR", {{{4, 0}, G1()}}, {}, {1, 0}, {5, 0}},
         0,
         {2, 0},
         {0, 0}},
        {"a chain of two nonlinear blocks",
         {"", "0 lR . lR 20 lR 21 lR . lR", {{{2, 0}, G1()}, {{8, 0}, G2()}}, {}, {1, 0}, {9, 0}},
         0,
         {6, 0},
         {2, 0}},
        {"ahead of a linear loop",
         {"",
          "0 lR 20 lR 2 lR . lB\n"
          ". . . . rT rL rL tL",
          {{{6, 0}, G1()}},
          {},
          {1, 0},
          {7, 0}},
         0,
         {2, 0},
         {0, 0}},
        {"two chains with a link between them",
         {"", "0 lR 20 lR . lR 21 lR", {{{4, 0}, G1()}}, {}, {1, 0}, {7, 0}},
         kErrorNonlinearNotSeparable},
        {"a loop through the nonlinear block",
         {"",
          "0 lR 2 lR 20 lB\n"
          ". . rT rL rL tL",
          {},
          {},
          {1, 0},
          {5, 0}},
         kErrorNonlinearNotSeparable},
        {"a parallel branch avoids it",
         {"",
          "0 lRB* 20 lR 1 lR\n"
          ". tR . lR lT .",
          {{{2, 1}, G3()}},
          {},
          {1, 0},
          {5, 0}},
         kErrorNonlinearNotSeparable},
        {"a linear contour: its path avoids every nonlinear block",
         {"", "0 lR . lR", {{{2, 0}, G1()}}, {}, {1, 0}, {3, 0}},
         kErrorNonlinearNotSeparable},
        {"no path and no nonlinear block",
         {"",
          "0 lR . lR\n"
          "0 lR . .",
          {{{2, 0}, G1()}},
          {},
          {1, 1},
          {3, 0}},
         kErrorNoNonlinearity},
        {"a nonlinear block without input",
         {"",
          "20 lR . lR\n"
          "0 lR . .",
          {{{2, 0}, G1()}},
          {},
          {1, 1},
          {3, 0}},
         kErrorNoNonlinearity},
    };
    for (const NonlinearCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto schema = testing::Build(c.contour);
        Compile(*schema);
        // The error code is shared state, so a compile error has to stop the test here; otherwise
        // it could be mistaken for the result of the search.
        ASSERT_EQ(errorCode, 0) << ErrorMessage(errorCode);
        // A fresh context for each row keeps block pointers into an earlier schema, already
        // destroyed, out of the comparison.
        AnalysisContext context;
        FindNonlinearPart(*schema, 0, 1, context);
        EXPECT_EQ(errorCode, c.code) << ErrorMessage(errorCode);
        const Cell output = CellOf(*schema, context.nonlinearOutput);
        const Cell input = CellOf(*schema, context.nonlinearInput);
        EXPECT_EQ(output.col, c.output.col);
        EXPECT_EQ(output.row, c.output.row);
        EXPECT_EQ(input.col, c.input.col);
        EXPECT_EQ(input.row, c.input.row);
        // Failing rows leave their code behind on purpose of the check above; clearing it lets the
        // next row start from zero.
        ClearError();
    }
}

}  // namespace
}  // namespace mivo

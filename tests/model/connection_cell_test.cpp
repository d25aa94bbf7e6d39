// Which shapes of connection cell a signal can follow.
#include "model/error_state.h"
#include "model/part.h"
#include "model/schema.h"

#include <gtest/gtest.h>

namespace mivo {
namespace {

// Runs a table of cell shapes through two paths that have to agree: IsValid gives the verdict
// directly, and Prepare reports the same verdict through the global errorCode. An arrow marks an
// end the signal leaves by, and a segment without an arrow is an input end. A plain line or a
// dotted junction has one input; four segments without a dot are two separate lines, each with its
// own input and output.
constexpr std::uint8_t T = 1, L = 2, B = 4, R = 8, Dot = ConnectionCell::kJunctionDot;

struct Shape {
    std::uint8_t segments;
    std::uint8_t arrows;
    bool valid;
    const char* what;
};

TEST(ConnectionCellShape, Table) {
    const Shape shapes[] = {
        {0, 0, false, "no segment"},
        {T, 0, true, "a single stub"},
        {T, T, true, "a single stub with its arrow"},
        {T | B, B, true, "straight line downward"},
        {L | B, L, true, "corner"},
        {T | B, 0, false, "two input ends"},
        {T | B, T | B, false, "no input end"},
        {L, R, false, "arrow without its segment"},
        {T | L | B, T | B, false, "three segments without a dot"},
        {T | L | B, T | B | Dot, true, "junction: one input, two outputs"},
        {T | L | B, B | Dot, false, "junction with two inputs"},
        {T | L | B | R, T | R, true, "crossing up and right"},
        {T | L | B | R, B | L, true, "crossing down and left"},
        {T | L | B | R, T | B, false, "crossing with both vertical arrows"},
        {T | L | B | R, 0, false, "four input ends"},
        {T | L | B | R, T | R | Dot, false, "dotted crossing has two input ends"},
        {T | L | B | R, T | L | R | Dot, true, "four-way junction"},
        {T | L, T | Dot, false, "dot on a corner"},
        {T, Dot, false, "dot on a stub"},
    };
    for (const Shape& s : shapes) {
        ConnectionCell cell;
        cell.segments = s.segments;
        cell.arrows = s.arrows;
        EXPECT_EQ(cell.IsValid(), s.valid) << s.what;

        // errorCode outlives the cell, so it is cleared before Prepare; otherwise a fault from the
        // row above would still be seen here.
        Schema schema;
        ClearError();
        cell.Prepare(schema);
        EXPECT_EQ(errorCode, s.valid ? 0 : kErrorStrangeConnection) << s.what;
    }
    ClearError();
}

}  // namespace
}  // namespace mivo

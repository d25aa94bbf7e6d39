// The compiler: turns a drawn schema into linked blocks in an evaluation list, and orders that list.
#pragma once

#include "model/error_state.h"

#include <array>

namespace mivo {

class Block;
class Schema;

// For a macro body: the producers feeding the macro block's top, left and bottom inputs (entries 0..2);
// entry 3 receives the producer of the body's output terminal.
using MacroLinks = std::array<Block*, 4>;

// Macro bodies nest at most this deep.
inline constexpr int kMaxMacroDepth = 10;
// One compile copies at most this many macro bodies: a field of 40 000 cells a copy, so blocks that hold
// several macros level by level would otherwise multiply past any memory.
inline constexpr int kMaxMacroCopies = 512;

// Prepares every part, traces every block input back to its producer, checks every block and links the
// evaluation list. `macroLinks` is empty for a schema of its own and given for a macro body, which is
// compiled inside its macro block's Check. On return `errorCode` tells the outcome.
void Compile(Schema& schema, MacroLinks* macroLinks = nullptr);

// The producer whose signal reaches cell (col, row) through `side`, walking the lines against the
// signal. With `start` set the walk begins at the neighbour across `side` of a block's cell; without it,
// at the cell itself. Returns nullptr for no input and `zeroSource` for a line that no block drives;
// errors 5 and 6 are raised at the offending cell.
Block* TraceProducer(bool start, int col, int row, int side, const Schema& schema, MacroLinks* macroLinks,
                     Block& zeroSource);

// Orders the evaluation list producers first (depth-first post-order over the inputs).
void SortEvaluationList(Schema& schema);

// Raises error 7 when a summing block lies on a loop that passes through no block with memory.
void CheckAlgebraicLoops(Schema& schema);

// The smallest MaxStep of the blocks in the cells, starting from 100; macro bodies are not looked into.
double SmallestMaxStep(const Schema& schema);

// Compile, sort and check for algebraic loops, as every time-domain run prepares its schema.
ModelFault CompileForRun(Schema& schema);

}  // namespace mivo

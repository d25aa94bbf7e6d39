// The static input-output characteristic of a contour: a slow sweep of the start point's signal from
// -X max to +X max and back while the blocks between the two points are ticked.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "blocks/point_table.h"
#include "model/error_state.h"

namespace mivo {

struct AnalysisContext;
class Block;
class Schema;

// X max and the step are raised to at least this.
inline constexpr double kSmallestSweepValue = 0.001;
// Points of one sweep; a table holds at most twice as many (its count is a 32-bit field).
inline constexpr std::int32_t kMaxSweepPoints = 1'000'000;
// Down-sweep values within this of the up sweep at the same input make a characteristic without
// hysteresis, kept as the up sweep alone.
inline constexpr double kHysteresisTolerance = 0.001;

enum class SweepStatus { Ok, TooManyPoints, NotANumber };

struct Characteristic {
    SweepStatus status = SweepStatus::Ok;
    PointTable table;  // (x, y) up the sweep, then down it unless the two agree
};

// The message for a status ("" for Ok).
std::string_view SweepStatusMessage(SweepStatus status);

// The number of points of one sweep, 2 X max / step + 0.99 rounded; empty beyond kMaxSweepPoints.
std::optional<std::int32_t> SweepPointCount(double xMax, double step);

// Sweeps a compiled and ordered schema: the start block's output is set to x and never ticked over;
// the blocks that the start block's signal reaches on its way to the end block are ticked in
// evaluation order, every other block's output is held at 0; y is the end block's output. X max and
// the step are raised to kSmallestSweepValue. Every block is reset before each sweep and stopped after.
Characteristic MeasureCharacteristic(Schema& schema, Block& start, Block& end, double step, double xMax);

struct CharacteristicResult {
    Characteristic characteristic;
    ModelFault fault;  // of the compile or the run preparation, already reported
};

// The command: BeginAnalysis, the evaluation order and the algebraic-loop check of a run, then the
// sweep from view point `start` to view point `end` (0 = A); the macro copies are released after.
CharacteristicResult MeasureContourCharacteristic(Schema& schema, int start, int end, double step, double xMax,
                                                  AnalysisContext& context);

}  // namespace mivo

// The quasi-static sweep behind the input-output characteristic.
#include "synthesis/io_characteristic.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>
#include <vector>

#include "analysis/analysis_context.h"
#include "analysis/analysis_errors.h"
#include "analysis/begin_analysis.h"
#include "analysis/contour_graph.h"
#include "model/compiler.h"
#include "model/run.h"
#include "model/run_state.h"
#include "model/schema.h"

namespace mivo {
namespace {

// Measures a block's output against a swept input, once upwards and once downwards, and keeps both
// branches only if they differ. MeasureContourCharacteristic prepares and sorts the schema and
// finds the two blocks; MeasureCharacteristic checks the range and runs the sweeps. Sweep forces
// the start block's output, ticks the blocks fed by it and holds the others at zero. It copies the
// block list on construction, so sorting must come first. The global modelTime and timeStep are
// used throughout.
class Sweep {
public:
    Sweep(Schema& schema, Block& start, Block& end, double step) : start_(start), end_(end), step_(step) {
        const ContourGraph graph(&start, end);
        for (Block* block : graph.FedByStart()) ticked_.insert(block);
        for (Block* b = schema.head; b; b = b->next) order_.push_back(b);
    }

    // y at x = first + i * direction * step for i = 0 .. n - 1.
    void Run(double first, double direction, std::int32_t n, std::vector<TablePoint>& points) {
        modelTime = 0.0;
        timeStep = step_;
        // Each run begins from reset blocks and zero outputs, so the downward sweep inherits no
        // state from the upward one.
        for (Block* b : order_) b->Reset();
        for (Block* b : order_) b->output = 0.0;
        for (std::int32_t i = 0; i < n; ++i) {
            const double x = first + direction * i * step_;
            modelTime = i * step_;
            for (Block* b : order_) {
                // The start block is tested first, so its output is the swept value even if a loop
                // feeds back into it.
                if (b == &start_) {
                    b->output = x;
                } else if (ticked_.count(b)) {
                    b->Tick();
                } else {
                    b->output = 0.0;
                }
            }
            points.push_back({x, end_.output});
        }
        for (Block* b : order_) b->Stop();
        modelTime = 0.0;
    }

private:
    Block& start_;
    Block& end_;
    double step_;
    std::vector<Block*> order_;
    std::unordered_set<const Block*> ticked_;
};

// The down sweep retraces the up sweep point for point (mirrored positions have the same x).
bool SweepsAgree(const std::vector<TablePoint>& points, std::int32_t n) {
    for (std::int32_t j = 0; j < n; ++j) {
        // The downward points follow the upward ones in reverse order of x. With n = 5, index 5 is
        // compared with 4, and index 9 with 0.
        const double down = points[static_cast<std::size_t>(n + j)].y;
        const double up = points[static_cast<std::size_t>(n - 1 - j)].y;
        // Written as a negation so that a NaN difference counts as disagreement.
        if (!(std::abs(down - up) <= kHysteresisTolerance)) return false;
    }
    return true;
}

}  // namespace

std::string_view SweepStatusMessage(SweepStatus status) {
    switch (status) {
    case SweepStatus::Ok: return "";
    case SweepStatus::TooManyPoints: return "Слишком много точек характеристики: уменьшите X max или увеличьте шаг.";
    case SweepStatus::NotANumber: return "Неверный числовой формат!";
    }
    return "";
}

std::optional<std::int32_t> SweepPointCount(double xMax, double step) {
    // The extra 0.99 counts both ends: xMax = 1 and step = 0.5 give 4.99, rounded to 5 points from
    // -1 to 1.
    const double raw = std::nearbyint(2.0 * xMax / step + 0.99);
    // The negated test also turns away NaN.
    if (!(raw >= 1.0 && raw <= kMaxSweepPoints)) return std::nullopt;
    return static_cast<std::int32_t>(raw);
}

Characteristic MeasureCharacteristic(Schema& schema, Block& start, Block& end, double step, double xMax) {
    Characteristic result;
    // Checked before the lower limits below, since std::max would let a NaN first argument
    // through.
    if (!std::isfinite(step) || !std::isfinite(xMax)) {
        result.status = SweepStatus::NotANumber;
        return result;
    }
    step = std::max(step, kSmallestSweepValue);
    xMax = std::max(xMax, kSmallestSweepValue);
    const auto n = SweepPointCount(xMax, step);
    if (!n) {
        result.status = SweepStatus::TooManyPoints;
        return result;
    }
    std::vector<TablePoint> points;
    points.reserve(2 * static_cast<std::size_t>(*n));
    // The sweeps overwrite the global time step, so it is put back afterwards.
    const double savedStep = timeStep;
    Sweep sweep(schema, start, end, step);
    sweep.Run(-xMax, 1.0, *n, points);
    sweep.Run(xMax, -1.0, *n, points);
    timeStep = savedStep;
    // Without hysteresis the upward branch alone is kept; otherwise the table holds 2n points,
    // upward then downward.
    if (SweepsAgree(points, *n)) points.resize(static_cast<std::size_t>(*n));
    result.table.points = std::move(points);
    return result;
}

CharacteristicResult MeasureContourCharacteristic(Schema& schema, int start, int end, double step, double xMax,
                                                  AnalysisContext& context) {
    CharacteristicResult result;
    if ((result.fault = BeginAnalysis(schema, context))) return result;
    context.start = static_cast<std::uint8_t>(start);
    context.end = static_cast<std::uint8_t>(end);
    SortEvaluationList(schema);
    // Later checks run only while no error is set, so the first error is the one reported.
    if (!errorCode) CheckAlgebraicLoops(schema);
    Block* startBlock = PointBlock(schema, start);
    Block* endBlock = PointBlock(schema, end);
    if (!errorCode && (!startBlock || !endBlock)) RaiseError(kErrorNoPath);
    if (errorCode) {
        result.fault = ReportAnalysisError(context);
        return result;
    }
    result.characteristic = MeasureCharacteristic(schema, *startBlock, *endBlock, step, xMax);
    EndAnalysis(context);
    return result;
}

}  // namespace mivo

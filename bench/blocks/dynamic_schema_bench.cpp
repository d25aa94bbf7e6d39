// Simulation throughput of dynamic links and nonlinearities: 100 blocks ticked for 10^6 steps by the run
// loop, against the same arithmetic written by hand as one loop. Reports block ticks per second and the
// ratio of the two; the two records must agree sample by sample.
#include "blocks/block_library.h"
#include "model/part.h"
#include "model/run_state.h"
#include "model/schema.h"
#include "support/schema_drawing.h"

#include "schema_against_hand.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace mivo {
namespace {

constexpr int kRows = 10;
constexpr int kSteps = 1'000'000;
constexpr double kStep = 0.001;
// One row: a constant into an aperiodic link, a dead zone, an integrator, a limit, an oscillatory link,
// a backlash, a gain, a relay with hysteresis and a second aperiodic link, all with their defaults but
// the gain (0.999) and the oscillatory link (T = 0.1, damping 0.3).
constexpr const char* kRow = "0 lR 10 lR 20 lR 7 lR 21 lR 11 lR 28 lR 6 lR 24 lR 10 lR";
constexpr int kBlocksPerRow = 10;

std::unique_ptr<Schema> DynamicRows() {
    InstallBlockLibrary();
    auto schema = NewSchema();
    for (int row = 0; row < kRows; ++row) {
        testing::Draw(*schema, kRow, 0, 2 * row);
        dynamic_cast<ParamBlock&>(*schema->At(14, 2 * row)).params[0] = 0.999;
        auto& oscillatory = dynamic_cast<ParamBlock&>(*schema->At(10, 2 * row));
        oscillatory.params[1] = 0.3;
    }
    testing::MarkPoint(*schema, 0, 2 * kBlocksPerRow - 1, 0);
    schema->step = kStep;
    schema->autoStep = 0;
    return schema;
}

// The states of one row, updated by the same formulas the blocks use.
struct Row {
    double lag1 = 0, integral = 0, previous = 0, position = 0, auxiliary = 0, backlash = 0, lag2 = 0;
    bool on = false;
};

class HandRows {
public:
    void Run(std::int64_t steps, Recorder& samples) {
        // In locals while the loop runs, as a hand-written loop would hold them.
        Row rows[kRows];
        std::copy(std::begin(rows_), std::end(rows_), rows);
        const double dt = kStep;
        for (std::int64_t step = 0; step < steps; ++step) {
            const double gain = gain_;
            for (Row& r : rows) {
                r.lag1 += (1.0 - r.lag1) * std::min(dt / 1.0, 1.0);
                const double x = r.lag1;
                const double dead = x > 0.1 ? x - 0.1 : x < -0.1 ? x + 0.1 : 0.0;
                r.integral += (dead + r.previous) * 0.5 * dt;
                r.previous = dead;
                const double limited = std::clamp(r.integral * 1.0, -1.0, 1.0);
                r.auxiliary += (limited - r.position) * dt / (2.0 * 0.3 * 0.1);
                r.position += (r.auxiliary - r.position) * std::min(dt * 2.0 * 0.3 / 0.1, 1.0);
                const double swing = r.position * 1.0;
                if (swing > r.backlash + 0.1) r.backlash = swing - 0.1;
                else if (swing < r.backlash - 0.1) r.backlash = swing + 0.1;
                const double gained = r.backlash * gain;
                if (r.on && gained <= -0.1) r.on = false;
                else if (!r.on && gained >= 0.1) r.on = true;
                r.lag2 += ((r.on ? 1.0 : -1.0) - r.lag2) * std::min(dt / 1.0, 1.0);
            }
            samples.Append(static_cast<float>(rows[0].lag2 * 1.0));
        }
        std::copy(std::begin(rows), std::end(rows), rows_);
    }

private:
    Row rows_[kRows];
    volatile double gain_ = 0.999;  // read at every step, as the blocks read their parameters
};

void BM_DynamicSchemaAgainstHandLoop(benchmark::State& state) {
    auto schema = DynamicRows();
    CompareSchemaWithHandLoop<HandRows>(state, *schema, kSteps, kRows * kBlocksPerRow);
}
BENCHMARK(BM_DynamicSchemaAgainstHandLoop)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace mivo

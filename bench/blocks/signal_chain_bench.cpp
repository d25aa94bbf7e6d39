// Simulation throughput of a time-driven generator, the differentiators, one-input functions and the speed
// sensor: 100 blocks ticked for 10^6 steps by the run loop, against the same arithmetic written by hand as
// one loop. Reports block ticks per second and the ratio of the two; the two records must agree sample by
// sample.
#include "blocks/block_library.h"
#include "model/part.h"
#include "model/run_state.h"
#include "model/schema.h"
#include "support/schema_drawing.h"

#include "schema_against_hand.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

namespace mivo {
namespace {

constexpr int kRows = 10;
constexpr int kSteps = 1'000'000;
constexpr double kStep = 0.001;
constexpr double kGain = 0.999;
// One row: a sawtooth into a forcing link, |x|, a square root, a real and an ideal differentiator, a gain,
// 1/x, a speed sensor and |x| again, all with their defaults but the gain.
constexpr const char* kRow = "29 lR 9 lR 80 lR 56 lR 95 lR 8 lR 6 lR 42 lR 39 lR 80 lR";
constexpr int kBlocksPerRow = 10;
constexpr int kGainCol = 12;

std::unique_ptr<Schema> SignalRows() {
    InstallBlockLibrary();
    auto schema = NewSchema();
    for (int row = 0; row < kRows; ++row) {
        testing::Draw(*schema, kRow, 0, 2 * row);
        dynamic_cast<ParamBlock&>(*schema->At(kGainCol, 2 * row)).params[0] = kGain;
    }
    testing::MarkPoint(*schema, 0, 2 * kBlocksPerRow - 1, 0);
    schema->step = kStep;
    schema->autoStep = 0;
    return schema;
}

// The parameters of one row, read at every step as the blocks read theirs.
struct RowParameters {
    double amplitude = 1.0, halfPeriod = 0.5, start = 0.0;  // the sawtooth
    double forcingT = 1.0, forcingK = 1.0;
    double filterT = 1.0, realK = 1.0;
    double idealK = 1.0;
    double gain = kGain;
    double marksPerSecond = 1.0;
};

// The states of one row.
struct Row {
    double forcingPrevious = 0, filtered = 0, previousFiltered = 0, idealPrevious = 0;
    double marks = 0, countingTime = 0, sensor = 0, output = 0;
};

class HandRows {
public:
    void Run(std::int64_t steps, Recorder& samples) {
        const double dt = kStep;
        for (std::int64_t step = 0; step < steps; ++step, ++stepsDone_) {
            const double t = static_cast<double>(stepsDone_) * kStep;
            for (int i = 0; i < kRows; ++i) {
                Row& r = rows_[i];
                const volatile RowParameters& p = parameters_[i];
                const double amplitude = p.amplitude, halfPeriod = p.halfPeriod;
                const double start = p.start;
                const auto k = static_cast<std::int32_t>((t + start) / halfPeriod);
                const double d = t - k * halfPeriod + start;
                const double saw = k % 2 != 0 ? amplitude - 2 * amplitude * d / halfPeriod
                                              : 2 * amplitude * d / halfPeriod - amplitude;
                const double derivative = (saw - r.forcingPrevious) / dt;
                r.forcingPrevious = saw;
                const double forced = (derivative * p.forcingT + saw) * p.forcingK;
                const double magnitude = std::abs(forced);
                const double root = magnitude < 0 ? 0.0 : std::sqrt(magnitude);
                const double filterT = p.filterT;
                r.filtered += (root - r.filtered) * (dt >= filterT ? 1.0 : dt / filterT);
                const double real = (r.filtered - r.previousFiltered) / dt * p.realK;
                r.previousFiltered = r.filtered;
                const double ideal = (real - r.idealPrevious) / dt * p.idealK;
                r.idealPrevious = real;
                const double gained = ideal * p.gain;
                const double reciprocal = std::abs(gained) < 1e-5 ? 0.0 : 1 / gained;
                const double marksPerSecond = p.marksPerSecond;
                r.marks += marksPerSecond * reciprocal * dt;
                r.countingTime += dt;
                if (std::abs(r.marks) > 1) {
                    r.sensor = r.marks / r.countingTime / marksPerSecond;
                    r.marks = 0.0;
                    r.countingTime = 0.0;
                }
                r.output = std::abs(r.sensor);
            }
            samples.Append(static_cast<float>(rows_[0].output));
        }
    }

private:
    Row rows_[kRows];
    volatile RowParameters parameters_[kRows];
    std::int64_t stepsDone_ = 0;
};

void BM_SignalChainAgainstHandLoop(benchmark::State& state) {
    auto schema = SignalRows();
    CompareSchemaWithHandLoop<HandRows>(state, *schema, kSteps, kRows * kBlocksPerRow);
}
BENCHMARK(BM_SignalChainAgainstHandLoop)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace mivo

// Simulation throughput: 100 basic blocks ticked for 10^6 steps by the run loop, against the same
// arithmetic written by hand as one loop. Reports block ticks per second and the ratio of the two.
#include "blocks/block_library.h"
#include "model/part.h"
#include "model/run_state.h"
#include "model/schema.h"
#include "support/schema_drawing.h"

#include "schema_against_hand.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>

namespace mivo {
namespace {

constexpr int kRows = 10;
constexpr int kSteps = 1'000'000;
constexpr double kGain = 0.999;
// One row: a constant, then gain, summator, gain, multiplier, gain, summator, gain, multiplier, gain.
constexpr const char* kRow = "0 lR 6 lR 1 lR 6 lR 34 lR 6 lR 1 lR 6 lR 34 lR 6 lR";
constexpr int kBlocksPerRow = 10;

std::unique_ptr<Schema> HundredBlocks() {
    InstallBlockLibrary();
    auto schema = NewSchema();
    for (int row = 0; row < kRows; ++row) testing::Draw(*schema, kRow, 0, 2 * row);
    for (int row = 0; row < kRows; ++row)
        for (int col = 2; col < 2 * kBlocksPerRow; col += 4)
            dynamic_cast<ParamBlock&>(*schema->At(col, 2 * row)).params[0] = kGain;
    testing::MarkPoint(*schema, 0, 2 * kBlocksPerRow - 1, 0);
    schema->step = 0.001;
    schema->autoStep = 0;
    return schema;
}

// The same row arithmetic: the constant through five gains, two one-input summators and two
// one-input multipliers, for every row, every step, recording the first row's output. Written out block
// by block: a loop over a row's blocks choosing the operation by a branch ran at half the speed in one
// build as in another, depending only on where its code happened to lie.
class HandRows {
public:
    void Run(std::int64_t steps, Recorder& samples) {
        // In locals while the loop runs, as a hand-written loop would hold them.
        double outputs[kRows][kBlocksPerRow];
        std::copy(&outputs_[0][0], &outputs_[0][0] + kRows * kBlocksPerRow, &outputs[0][0]);
        for (std::int64_t step = 0; step < steps; ++step) {
            for (int r = 0; r < kRows; ++r) {
                double* row = outputs[r];
                const double gain = gain_[r], zero = zero_[r], one = one_[r];
                row[0] = constant_[r];
                row[1] = row[0] * gain;
                row[2] = zero + row[1];
                row[3] = row[2] * gain;
                row[4] = one * row[3];
                row[5] = row[4] * gain;
                row[6] = zero + row[5];
                row[7] = row[6] * gain;
                row[8] = one * row[7];
                row[9] = row[8] * gain;
            }
            samples.Append(static_cast<float>(outputs[0][kBlocksPerRow - 1]));
        }
        std::copy(&outputs[0][0], &outputs[0][0] + kRows * kBlocksPerRow, &outputs_[0][0]);
    }

private:
    double outputs_[kRows][kBlocksPerRow] = {};
    // Each row's own, read back every step, so that the compiler can neither fold the constant, the gain,
    // the summators' 0 + x or the multipliers' 1 * x away, nor compute the identical rows once: the loop
    // does every operation the blocks do.
    volatile double constant_[kRows] = {1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0};
    volatile double gain_[kRows] = {kGain, kGain, kGain, kGain, kGain, kGain, kGain, kGain, kGain, kGain};
    volatile double zero_[kRows] = {};
    volatile double one_[kRows] = {1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0};
};

void BM_SchemaAgainstHandLoop(benchmark::State& state) {
    auto schema = HundredBlocks();
    CompareSchemaWithHandLoop<HandRows>(state, *schema, kSteps, kRows * kBlocksPerRow);
}
BENCHMARK(BM_SchemaAgainstHandLoop)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace mivo

// Simulation throughput: 100 basic blocks ticked for 10^6 steps by the run loop, against the same
// arithmetic written by hand as one loop. Reports block ticks per second and the ratio of the two.
#include "blocks/block_library.h"
#include "model/part.h"
#include "model/run_state.h"
#include "model/schema.h"
#include "support/schema_drawing.h"

#include "schema_against_hand.h"

#include <benchmark/benchmark.h>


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
// one-input multipliers, for every row, every step, recording the first row's output.
double RunByHand(Recorder& samples) {
    double outputs[kRows][kBlocksPerRow] = {};
    // Read back each step, so that the compiler can fold neither the gain nor the summators' 0 + x and the
    // multipliers' 1 * x away: the loop does every operation the blocks do.
    volatile double gainValue = kGain, zeroValue = 0.0, oneValue = 1.0;
    for (int step = 0; step < kSteps; ++step) {
        const double gain = gainValue, zero = zeroValue, one = oneValue;
        for (auto& row : outputs) {
            row[0] = 1.0;
            for (int b = 1; b < kBlocksPerRow; ++b) {
                const double x = row[b - 1];
                row[b] = b % 2 == 1 ? x * gain : b % 4 == 2 ? zero + x : one * x;
            }
        }
        samples.Append(static_cast<float>(outputs[0][kBlocksPerRow - 1]));
    }
    return samples.At(kSteps - 1);
}

void BM_SchemaAgainstHandLoop(benchmark::State& state) {
    auto schema = HundredBlocks();
    CompareSchemaWithHandLoop(state, *schema, kSteps, kRows * kBlocksPerRow,
                              [](Recorder& samples) { return static_cast<float>(RunByHand(samples)); });
}
BENCHMARK(BM_SchemaAgainstHandLoop)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace mivo

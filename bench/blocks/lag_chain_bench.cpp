// Simulation throughput of a long chain: 2000 aperiodic links in series, fed by a constant, ticked by the
// run loop against the same arithmetic written by hand as one loop. The two records must agree sample by
// sample.
#include "blocks/block_library.h"
#include "model/part.h"
#include "model/run_state.h"
#include "model/schema.h"
#include "support/schema_drawing.h"

#include "schema_against_hand.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace mivo {
namespace {

constexpr int kLinks = 2000;
constexpr int kSteps = 50'000;
constexpr double kStep = 0.01;
constexpr double kInput = 0.5;
// Every link starts at 1 and settles toward the input; the differences never sink below the rounding of
// values near 0.5, so no step meets the slow arithmetic of subnormal numbers.
constexpr double kInitial = 1.0;
constexpr double kGain = 1.0;
// Time constants vary from link to link, so that no factor is the same for all.
double TimeConstant(int link) { return 0.05 + 0.001 * (link % 7); }

// Field rows 0, 2, 4, ... hold the chain, alternately left to right and right to left, 99 links each; the
// odd rows carry the line down at the ends. The constant stands at the very left of row 0.
constexpr int kLinksPerRow = 99;

struct Drawn {
    int col = 0;
    int row = 0;
};

// Draws the chain and returns the line cell after its last link.
Drawn DrawChain(Schema& schema) {
    int placed = 0;
    for (int chainRow = 0; placed < kLinks; ++chainRow) {
        const int row = 2 * chainRow;
        const bool rightward = chainRow % 2 == 0;
        std::vector<std::string> cells(200, ".");
        cells[0] = rightward ? (chainRow == 0 ? "0" : "tR") : "rB";
        cells[1] = rightward ? "lR" : "Lr";
        cells[199] = rightward ? "lB" : "tL";
        for (int col = 2; col <= 198; ++col)
            cells[static_cast<std::size_t>(col)] = col % 2 == 0 ? "10" : (rightward ? "lR" : "Lr");
        // The links in the order the signal meets them, and the line cell after the last one.
        std::vector<int> linkCols;
        for (int k = 0; k < kLinksPerRow; ++k) linkCols.push_back(rightward ? 2 + 2 * k : 198 - 2 * k);
        const int here = std::min(kLinksPerRow, kLinks - placed);
        for (int k = here; k < kLinksPerRow; ++k)
            cells[static_cast<std::size_t>(linkCols[static_cast<std::size_t>(k)])] = ".";
        std::string text;
        for (const std::string& cell : cells) text += cell + " ";
        testing::Draw(schema, text, 0, row);
        if (rightward) testing::Draw(schema, "tB", 199, row + 1);
        else testing::Draw(schema, "tB", 0, row + 1);
        for (int k = 0; k < here; ++k) {
            auto& link = dynamic_cast<ParamBlock&>(*schema.At(linkCols[static_cast<std::size_t>(k)], row));
            link.params[0] = TimeConstant(placed + k);
            link.params[1] = kGain;
            link.params[2] = kInitial;
        }
        placed += here;
        if (placed == kLinks) {
            const int last = linkCols[static_cast<std::size_t>(here - 1)];
            return {rightward ? last + 1 : last - 1, row};
        }
    }
    return {};
}

std::unique_ptr<Schema> LagChain() {
    InstallBlockLibrary();
    auto schema = NewSchema();
    const Drawn end = DrawChain(*schema);
    dynamic_cast<ParamBlock&>(*schema->At(0, 0)).params[0] = kInput;
    testing::MarkPoint(*schema, 0, end.col, end.row);
    schema->step = kStep;
    schema->autoStep = 0;
    return schema;
}

// The same chain: each link's factor dt / T clamped to 1 once per call, as the run takes it once per page,
// then at every step every link's Euler update and gain in series.
class HandChain {
public:
    HandChain() {
        for (int i = 0; i < kLinks; ++i) timeConstants_[static_cast<std::size_t>(i)] = TimeConstant(i);
        std::fill(std::begin(states_), std::end(states_), kInitial / kGain);
        std::fill(std::begin(gains_), std::end(gains_), kGain);
    }

    void Run(std::int64_t steps, Recorder& samples) {
        const double dt = kStep;
        for (int i = 0; i < kLinks; ++i) factors_[i] = std::min(dt / timeConstants_[i], 1.0);
        for (std::int64_t step = 0; step < steps; ++step) {
            double x = input_;
            for (int i = 0; i < kLinks; ++i) {
                states_[i] += (x - states_[i]) * factors_[i];
                x = states_[i] * gains_[i];
            }
            samples.Append(static_cast<float>(x));
        }
    }

private:
    double timeConstants_[kLinks];
    double factors_[kLinks];
    double states_[kLinks];
    double gains_[kLinks];  // read at every step, as the links read K
    volatile double input_ = kInput;
};

void BM_LagChainAgainstHandLoop(benchmark::State& state) {
    auto schema = LagChain();
    CompareSchemaWithHandLoop<HandChain>(state, *schema, kSteps, kLinks);
}
BENCHMARK(BM_LagChainAgainstHandLoop)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace mivo

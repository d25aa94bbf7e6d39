// A sweep of 10^4 frequencies of the characteristics and of the hodograph, and a numerical
// describing-function curve (one period of a chain per amplitude).
#include <benchmark/benchmark.h>

#include "analysis/chain_runner.h"
#include "analysis/describing_curve.h"
#include "analysis/frequency_characteristics.h"
#include "analysis/hodograph.h"
#include "analysis/nonlinear_reduction.h"
#include "blocks/block_library.h"
#include "model/compiler.h"
#include "model/part_registry.h"
#include "model/schema.h"
#include "model/view_point.h"

namespace mivo {
namespace {

// 10/((s+1)(0.5s+1)(s^2+0.2s+1)) with a delay of 0.1 s: six factors per frequency.
ZeroPoleForm Plant() {
    auto zpf = ToZeroPoleForm({Polynomial{{10.0L}}, Polynomial{{1.0L, 1.7L, 2.2L, 1.6L, 0.6L, 0.5L}}});
    return zpf.value_or(ZeroPoleForm{});
}

void BM_CharacteristicSweep(benchmark::State& state) {
    const ZeroPoleForm zpf = Plant();
    const int columns = static_cast<int>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(SampleCharacteristics(zpf, 0.1L, -3.0, 3.0, columns));
    state.SetItemsProcessed(state.iterations() * columns);
}
BENCHMARK(BM_CharacteristicSweep)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_Hodograph(benchmark::State& state) {
    const ZeroPoleForm zpf = Plant();
    for (auto _ : state) benchmark::DoNotOptimize(ComputeHodograph(zpf, 0.1L, -3.0, 3.0, {}));
}
BENCHMARK(BM_Hodograph)->Unit(benchmark::kMillisecond);

// An unsymmetric limit has no closed form: every amplitude runs one period of the block, 36000 ticks
// at the default step of 0.01 degrees. The schema is not compiled: the runner ticks the chain it is given.
void BM_NumericDescribingCurve(benchmark::State& state) {
    InstallBlockLibrary();
    Schema schema;
    schema.Put(0, 0, CreatePart(6));
    auto limit = CreatePart(21);
    dynamic_cast<ParamBlock&>(*limit).params[1] = -0.5;
    Block& output = dynamic_cast<Block&>(*limit);
    schema.Put(1, 0, std::move(limit));
    output.inputs[kLeft] = dynamic_cast<Block*>(schema.At(0, 0));
    Block& input = *output.inputs[kLeft];
    ChainRunner runner(schema, NonlinearChain(output, &input), input);
    const EquivalentNonlinearity part = ReduceNonlinearPart(output, &input);
    std::size_t points = 0;
    for (auto _ : state) points = ComputeDescribingCurve(part, &runner, state.range(0) / 1000.0).size();
    state.counters["points"] = static_cast<double>(points);
}
BENCHMARK(BM_NumericDescribingCurve)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mivo

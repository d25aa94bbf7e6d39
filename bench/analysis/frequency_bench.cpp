// A sweep of 10^4 frequencies of the characteristics and of the hodograph, the same sweep of twenty lags
// beside Octave's bode when it is installed, and a numerical describing-function curve (one period of a
// chain per amplitude).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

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

// 5/((0.05s+1)(0.1s+1)...(s+1)): the W(s) of a contour of twenty lags, lg w from -3 to 3.
constexpr int kLagCount = 20;
constexpr int kSweepPoints = 10000;

ZeroPoleForm TwentyLags() {
    Polynomial chain{{1.0L}};
    for (int k = 1; k <= kLagCount; ++k) chain = MultiplyPolynomials(chain, Polynomial{{1.0L, 0.05L * k}});
    return ToZeroPoleForm({Polynomial{{5.0L}}, chain}).value_or(ZeroPoleForm{});
}

void BM_TwentyLagSweep(benchmark::State& state) {
    const ZeroPoleForm zpf = TwentyLags();
    for (auto _ : state) benchmark::DoNotOptimize(SampleCharacteristics(zpf, 0.0L, -3.0, 3.0, kSweepPoints));
    state.SetItemsProcessed(state.iterations() * kSweepPoints);
}
BENCHMARK(BM_TwentyLagSweep)->Unit(benchmark::kMillisecond);

// Octave's bode on the same W(s) and frequencies, timed inside Octave so that its start-up is left out.
void BM_OctaveTwentyLagBode(benchmark::State& state) {
    const std::string script =
        "pkg load control; s = tf('s'); G = 5; for k = 1:" + std::to_string(kLagCount) +
        " G = G / (0.05 * k * s + 1); end; w = logspace(-3, 3, " + std::to_string(kSweepPoints) +
        "); [m, p] = bode(G, w); n = 20; tic; for i = 1:n [m, p] = bode(G, w); end; printf('%.9g\\n', toc / n);";
    double seconds = 0.0;
    if (FILE* octave = popen(("octave --no-gui --quiet --eval \"" + script + "\" 2>/dev/null").c_str(), "r")) {
        if (std::fscanf(octave, "%lf", &seconds) != 1) seconds = 0.0;
        pclose(octave);
    }
    if (seconds <= 0.0) {
        state.SkipWithError("octave with octave-control is absent");
        return;
    }
    for (auto _ : state) state.SetIterationTime(seconds);
    state.SetItemsProcessed(state.iterations() * kSweepPoints);
}
BENCHMARK(BM_OctaveTwentyLagBode)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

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

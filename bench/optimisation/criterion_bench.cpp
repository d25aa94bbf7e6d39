// Criterion evaluations per second on the integral loop: 2000 steps of five blocks each.
#include "model/compiler.h"
#include "optimisation/simulation_criterion.h"
#include "test_links.h"

#include <benchmark/benchmark.h>

namespace {

// The loop is compiled once, before timing starts, so each iteration costs one Evaluate on the
// same criterion object.
void CriterionEvaluations(benchmark::State& state) {
    mivo::testing::InstallTestLinks();
    auto loop = mivo::testing::IntegralLoop(0.7, 0.01);
    // CompileForRun returns nonzero on failure; the benchmark then ends as skipped before any
    // criterion is built on the loop.
    if (mivo::CompileForRun(*loop)) {
        state.SkipWithError("the loop does not compile");
        return;
    }
    mivo::OptimisationSettings settings;
    mivo::RunMonitor monitor;
    mivo::SimulationCriterion criterion(*loop, settings, {loop->viewPoints[0].block, nullptr}, 20.0, 1.0, monitor);
    for (auto _ : state) benchmark::DoNotOptimize(criterion.Evaluate());
    // kIsRate divides the iteration count by the measured time.
    state.counters["evaluations/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(CriterionEvaluations);

}  // namespace

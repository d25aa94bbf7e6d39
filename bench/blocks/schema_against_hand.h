// The measurement both throughput benchmarks make: a schema run through the run loop against the same
// arithmetic written by hand as one loop, in the same process.
#pragma once

#include "model/compiler.h"
#include "model/recorder.h"
#include "model/run.h"
#include "model/run_state.h"
#include "model/schema.h"
#include "model/transient_run.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>

namespace mivo {

inline double Seconds(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// One page of `steps` steps of `schema`, recording view point A; `hand` records the same signal into the
// recorder it gets. Reports block ticks per second of both and the ratio of their times, and refuses to
// report when the two last samples differ (the hand loop would then compute something else).
inline void CompareSchemaWithHandLoop(benchmark::State& state, Schema& schema, int steps, int blocks,
                                      const std::function<float(Recorder&)>& hand) {
    if (CompileForRun(schema) || ChooseStep(schema)) {
        state.SkipWithError("the benchmark schema does not compile");
        return;
    }
    double schemaSeconds = 0;
    double handSeconds = 0;
    for (auto _ : state) {
        float bySchema = 0, byHand = 0;
        schemaSeconds += Seconds([&] {
            endTime = steps * schema.step;
            TransientRun run(schema);
            run.RunSegment(nullptr);
            bySchema = run.samples.At(static_cast<std::size_t>(steps) - 1);
        });
        Recorder samples;
        handSeconds += Seconds([&] { byHand = hand(samples); });
        benchmark::DoNotOptimize(bySchema);
        if (bySchema != byHand) {
            state.SkipWithError("the hand-written loop computes something else than the schema");
            break;
        }
    }
    const double ticks = static_cast<double>(state.iterations()) * steps * blocks;
    state.counters["block_ticks_per_s"] = ticks / schemaSeconds;
    state.counters["hand_ticks_per_s"] = ticks / handSeconds;
    state.counters["schema_to_hand"] = schemaSeconds / handSeconds;
    endTime = 10.0;
}

}  // namespace mivo

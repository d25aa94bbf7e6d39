// The measurement both throughput benchmarks make: a schema run through the run loop against the same
// arithmetic written by hand as one loop, in the same process. The two take turns page by page, so that a
// busy machine slows both alike and the ratio stays meaningful while their own times vary.
#pragma once

#include "model/compiler.h"
#include "model/recorder.h"
#include "model/run.h"
#include "model/run_state.h"
#include "model/schema.h"
#include "model/transient_run.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

namespace mivo {

// The first page takes this share of the steps; each later one is a little longer, as it adds the left
// margin of the one before.
inline constexpr int kPagesPerRun = 100;

inline double Seconds(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

inline bool SameSamples(const Recorder& a, const Recorder& b) {
    if (a.count() != b.count()) return false;
    for (std::size_t i = 0; i < a.count(); ++i)
        if (a.At(i) != b.At(i)) return false;
    return true;
}

inline double Median(std::vector<double> values) {
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// At least `steps` steps of `schema`, recording view point A, page by page; after each page the hand loop
// runs as many steps. `Hand` is that loop: its `Run(steps, samples)` goes on from where the last call
// stopped and records the signal of view point A into `samples`. Reports block ticks per second of both,
// the ratio of their summed times and the median of the ratios page by page (which a page hit by another
// process does not move), and refuses to report when the two records differ in any sample (the hand
// loop would then compute something else).
template <class Hand>
void CompareSchemaWithHandLoop(benchmark::State& state, Schema& schema, std::int64_t steps, int blocks) {
    if (CompileForRun(schema) || ChooseStep(schema)) {
        state.SkipWithError("the benchmark schema does not compile");
        return;
    }
    double schemaSeconds = 0;
    double handSeconds = 0;
    double ticks = 0;
    std::vector<double> pageRatios;
    for (auto _ : state) {
        endTime = static_cast<double>(steps / kPagesPerRun) * schema.step;
        TransientRun run(schema);
        Hand hand;
        Recorder byHand;
        while (run.stepsDone() < steps) {
            const std::int64_t before = run.stepsDone();
            const double schemaPage = Seconds([&] { run.RunSegment(nullptr); });
            const std::int64_t pageSteps = run.stepsDone() - before;
            const double handPage = Seconds([&] { hand.Run(pageSteps, byHand); });
            schemaSeconds += schemaPage;
            handSeconds += handPage;
            pageRatios.push_back(schemaPage / handPage);
        }
        ticks += static_cast<double>(run.stepsDone()) * blocks;
        if (!SameSamples(run.samples, byHand)) {
            state.SkipWithError("the hand-written loop computes something else than the schema");
            endTime = 10.0;
            return;
        }
    }
    endTime = 10.0;
    state.counters["block_ticks_per_s"] = ticks / schemaSeconds;
    state.counters["hand_ticks_per_s"] = ticks / handSeconds;
    state.counters["schema_to_hand"] = schemaSeconds / handSeconds;
    state.counters["schema_to_hand_page_median"] = Median(pageRatios);
}

}  // namespace mivo

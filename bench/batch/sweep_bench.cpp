// A sweep of 100 gains of the sample loop, run on 1 and on 8 jobs, at a step that makes each run a real load.
#include "batch/sweep_command.h"
#include "blocks/block_library.h"
#include "model/project_file.h"
#include "model/schema.h"

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <sstream>

namespace mivo::batch {
namespace {

// The sample loop with a step of 10 µs, 200000 steps a page, in a file removed at exit.
struct FineStepLoop {
    FineStepLoop() {
        InstallBlockLibrary();
        auto schema = NewSchema();
        if (ReadProject(*schema, MIVO_EXAMPLES_DIR "/first_order_loop.mv") != ProjectRead::Ok) std::abort();
        schema->step = 1e-5;
        schema->autoStep = 0;
        if (!WriteProject(*schema, path)) std::abort();
    }
    ~FineStepLoop() { std::filesystem::remove(path); }

    const std::string path =
        (std::filesystem::temp_directory_path() / ("sweep_bench_" + std::to_string(::getpid()) + ".mv")).string();
};

void BM_Sweep100(benchmark::State& state) {
    SweepOptions options;
    static const FineStepLoop loop;
    options.project = loop.path;
    options.col = 4;
    options.point = 1;  // B, the error
    for (int i = 0; i < 100; ++i) options.values.push_back(0.5 + 0.5 * i);
    options.jobs = static_cast<int>(state.range(0));
    for (auto _ : state) {
        std::ostringstream out, err;
        if (Sweep(options, MIVO_BATCH, out, err) != 0) state.SkipWithError(err.str().c_str());
        benchmark::DoNotOptimize(out.str());
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_Sweep100)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace mivo::batch

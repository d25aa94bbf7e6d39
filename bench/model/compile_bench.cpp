// Loading and compiling a field filled edge to edge: 20 000 blocks, each fed through a line from its left.
#include "model/compiler.h"
#include "model/held_macro_copies.h"
#include "model/macro_block.h"
#include "model/part_registry.h"
#include "model/project_file.h"
#include "model/schema.h"

#include <benchmark/benchmark.h>

namespace mivo {
namespace {

std::unique_ptr<Schema> DenseSchema() {
    auto schema = NewSchema();
    for (int row = 0; row < kFieldSize; ++row)
        for (int col = 0; col < kFieldSize; ++col) {
            if (col % 2 == 0) {
                schema->Put(col, row, CreatePart(col == 0 ? kConstantGeneratorCode : 6));
                continue;
            }
            auto line = CreatePart(kConnectionCellCode);
            auto& cell = static_cast<ConnectionCell&>(*line);
            cell.segments = 1 << kLeft | 1 << kRight;
            cell.arrows = 1 << kRight;
            schema->Put(col, row, std::move(line));
        }
    auto& point = schema->viewPoints[0];
    point.col = 199;
    point.row = 100;
    point.marked = 1;
    return schema;
}

void BM_CompileDenseField(benchmark::State& state) {
    auto schema = DenseSchema();
    for (auto _ : state) {
        Compile(*schema);
        if (errorCode) state.SkipWithError("compile failed");
        benchmark::DoNotOptimize(schema->head);
    }
    state.counters["blocks"] = kFieldSize * kFieldSize / 2;
}
BENCHMARK(BM_CompileDenseField)->Unit(benchmark::kMillisecond);

void BM_CompileSortAndCheckLoops(benchmark::State& state) {
    auto schema = DenseSchema();
    for (auto _ : state) {
        if (CompileForRun(*schema)) state.SkipWithError("compile failed");
        benchmark::DoNotOptimize(schema->head);
    }
}
BENCHMARK(BM_CompileSortAndCheckLoops)->Unit(benchmark::kMillisecond);

// What opening a full project for a run costs: the file read into a new schema, the compile for the run,
// and the study taking hold of the macro copies and letting them go.
void BM_LoadAndCompileDenseField(benchmark::State& state) {
    const std::vector<std::uint8_t> bytes = ProjectBytes(*DenseSchema());
    for (auto _ : state) {
        auto schema = NewSchema();
        if (ReadProjectBytes(*schema, bytes) != ProjectRead::Ok || CompileForRun(*schema))
            state.SkipWithError("load or compile failed");
        const HeldMacroCopies held(*schema);
        benchmark::DoNotOptimize(held.empty());
        ReleaseMacroCopies(*schema);
    }
}
BENCHMARK(BM_LoadAndCompileDenseField)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mivo

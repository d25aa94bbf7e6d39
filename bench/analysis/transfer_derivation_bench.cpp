// DeriveTransferFunction on chains and nested loops of 10 to 200 blocks: time and the final degree.
#include <benchmark/benchmark.h>

#include <vector>

#include "analysis/analysis_context.h"
#include "analysis/transfer_derivation.h"
#include "blocks/block_library.h"
#include "model/error_state.h"
#include "model/part_registry.h"
#include "model/schema.h"

namespace mivo {
namespace {

// A schema linked by hand as a compile would leave it: every block in a cell of its own, listed in
// the order made, point A on the first block and point B on the last.
class LinkedSchema {
public:
    LinkedSchema() { InstallBlockLibrary(); }

    Block& Add(TypeCode code) {
        const int index = static_cast<int>(blocks_.size());
        schema_->Put(index % kFieldSize, index / kFieldSize, CreatePart(code));
        Block* block = AsBlock(schema_->At(index % kFieldSize, index / kFieldSize));
        if (!blocks_.empty()) {
            blocks_.back()->next = block;
            block->prev = blocks_.back();
        } else {
            schema_->head = block;
        }
        blocks_.push_back(block);
        return *block;
    }

    // Aperiodic links with distinct time constants near 0.1 s, so that no two poles coincide.
    Block& AddLag() {
        auto& lag = static_cast<ParamBlock&>(Add(10));
        lag.params[0] = 0.1 + 0.0001 * static_cast<double>(blocks_.size());
        lag.params[1] = 1.0;
        return lag;
    }

    Schema& Finish() {
        for (int point : {0, 1}) {
            ViewPoint& p = schema_->viewPoints[static_cast<std::size_t>(point)];
            p.marked = 1;
            p.block = point == 0 ? blocks_.front() : blocks_.back();
        }
        return *schema_;
    }

private:
    std::unique_ptr<Schema> schema_ = NewSchema();
    std::vector<Block*> blocks_;
};

// A generator and n - 1 lags in series.
Schema& Chain(LinkedSchema& linked, int n) {
    Block* previous = &linked.Add(kConstantGeneratorCode);
    for (int i = 1; i < n; ++i) {
        Block& lag = linked.AddLag();
        lag.inputs[kLeft] = previous;
        previous = &lag;
    }
    return linked.Finish();
}

// k = (n - 1) / 3 loops inside each other: summator j, lag j, then the inner loops, then a gain j whose
// output returns to summator j's negative input.
Schema& NestedLoops(LinkedSchema& linked, int n) {
    const int k = (n - 1) / 3;
    Block* previous = &linked.Add(kConstantGeneratorCode);
    std::vector<Block*> summators;
    for (int j = 0; j < k; ++j) {
        Block& summator = linked.Add(2);
        summator.inputs[kLeft] = previous;
        Block& lag = linked.AddLag();
        lag.inputs[kLeft] = &summator;
        summators.push_back(&summator);
        previous = &lag;
    }
    for (int j = k - 1; j >= 0; --j) {
        auto& gain = static_cast<ParamBlock&>(linked.Add(6));
        gain.params[0] = 0.9;
        gain.inputs[kLeft] = previous;
        summators[static_cast<std::size_t>(j)]->inputs[kBottom] = &gain;
        previous = &gain;
    }
    return linked.Finish();
}

template <Schema& (*Build)(LinkedSchema&, int)>
void BM_DeriveTransferFunction(benchmark::State& state) {
    LinkedSchema linked;
    Schema& schema = Build(linked, static_cast<int>(state.range(0)));
    AnalysisContext context;
    int error = 0;
    for (auto _ : state) {
        ClearError();  // a fault left over would end the next derivation before it starts
        DeriveTransferFunction(schema, 0, 1, context);
        error = errorCode;
        benchmark::DoNotOptimize(context.transfer);
    }
    // The algebra's limits show here: a fault (code 18) where the degrees outgrow the root finder.
    state.counters["error"] = error;
    state.counters["degree"] = context.transfer ? context.transfer->denominator.Degree() : -1;
    ClearError();
}

BENCHMARK_TEMPLATE(BM_DeriveTransferFunction, Chain)
    ->Arg(10)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Unit(benchmark::kMillisecond);
// Without a common divisor, factors that neither part of a fraction divides stay: nested loops keep
// their true order to some 16 loops (50 blocks); beyond, the degrees grow until the arithmetic
// refuses past the root finder's degree (code 18, at once rather than after minutes).
BENCHMARK_TEMPLATE(BM_DeriveTransferFunction, NestedLoops)
    ->Arg(10)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mivo

// Ticking one block by hand: a source whose output the test sets feeds it on one side.
#pragma once

#include "block_test_support.h"

#include "model/part_registry.h"
#include "model/run_state.h"

#include <memory>
#include <vector>

namespace mivo::blocktest {

struct FedBlock {
    std::unique_ptr<Part> part;
    HeldSource source;

    Block& block() const { return *AsBlock(part.get()); }
    ParamBlock& params() const { return dynamic_cast<ParamBlock&>(*part); }
};

// A new block of `code` fed on its left side, or unconnected.
inline std::unique_ptr<FedBlock> Feed(TypeCode code, bool connected = true) {
    auto fed = std::make_unique<FedBlock>();
    fed->part = CreatePart(code);
    if (connected) fed->block().inputs[kLeft] = &fed->source;
    return fed;
}

// Resets at time 0 with step `dt`, then ticks once per input value at j x dt; the outputs after each tick.
inline std::vector<double> TickSeries(FedBlock& fed, double dt, const std::vector<double>& inputs) {
    timeStep = dt;
    modelTime = 0.0;
    fed.block().Reset();
    std::vector<double> outputs;
    for (std::size_t j = 0; j < inputs.size(); ++j) {
        modelTime = static_cast<double>(j) * dt;
        fed.source.output = inputs[j];
        fed.block().Tick();
        outputs.push_back(fed.block().output);
    }
    return outputs;
}

}  // namespace mivo::blocktest

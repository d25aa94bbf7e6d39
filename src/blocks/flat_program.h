// The evaluation list as a flat program: one compact record per block, run by one loop that computes the
// library's own block kinds in place and calls `Tick` for every other.
#pragma once

#include "model/part.h"
#include "model/tick_program.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace mivo {

// The kinds with one input. Each has two operations: one reads its input through the producer's
// `output`, the "chained" one takes the value the record before it (its producer) has just computed,
// which keeps a chain of links off the round trip through memory.
#define MIVO_SINGLE_INPUT_KINDS(X) \
    X(Proportional)                \
    MIVO_STEADY_KINDS(X)

// The kinds whose steps never change their `stepped`.
#define MIVO_STEADY_KINDS(X) \
    X(Integrator)            \
    X(Aperiodic)             \
    X(Oscillatory)           \
    X(DeadZone)              \
    X(Limit)                 \
    X(DeadZoneLimit)         \
    X(Quantizer)             \
    X(Backlash)              \
    X(Relay2)                \
    X(Relay2Hysteresis)      \
    X(Relay3)                \
    X(Relay3Hysteresis)      \
    X(Differentiator)        \
    X(RealDifferentiator)    \
    X(ForcingLink)           \
    X(SpeedSensor)           \
    MIVO_UNARY_FUNCTION_KINDS(X)

// The function blocks of one input, each with its function computed in place.
#define MIVO_UNARY_FUNCTION_KINDS(X) \
    X(Reciprocal)                    \
    X(SinFunction)                   \
    X(CosFunction)                   \
    X(TanFunction)                   \
    X(ArcSinFunction)                \
    X(ArcCosFunction)                \
    X(ArcTanFunction)                \
    X(LnFunction)                    \
    X(ExpFunction)                   \
    X(SqrtFunction)                  \
    X(AbsFunction)

// The sources that read the model time or draw from the program-wide generator. They have no input, so
// no chained operation; their steps never change their `stepped` either.
#define MIVO_SOURCE_KINDS(X) \
    X(HarmonicGenerator)     \
    X(MeanderGenerator)      \
    X(SawtoothGenerator)     \
    X(UnitPulse)             \
    X(UniformRandom)

enum class FlatOp : std::uint8_t {
    kGeneric,  // the block's own `Tick`
// Summators and multipliers by the number of connected inputs; chained when the first is the record
// before.
#define MIVO_FLAT_OPS(kind)                                                                                  \
    k##kind##1, k##kind##2, k##kind##3, k##kind##4, k##kind##1Chained, k##kind##2Chained, k##kind##3Chained, \
        k##kind##4Chained,
    MIVO_FLAT_OPS(Summator) MIVO_FLAT_OPS(Multiplier)
#undef MIVO_FLAT_OPS
#define MIVO_FLAT_OPS(kind) k##kind, k##kind##Chained,
        MIVO_SINGLE_INPUT_KINDS(MIVO_FLAT_OPS)
#undef MIVO_FLAT_OPS
#define MIVO_FLAT_OPS(kind) k##kind,
            MIVO_SOURCE_KINDS(MIVO_FLAT_OPS)
#undef MIVO_FLAT_OPS
                kEnd,  // after the last record
};

// One block's step. The blocks keep their outputs: a record writes the block's `output` and `stepped`
// as its `Tick` would, so that every reader of a block (view points, generic blocks, macro blocks) sees
// what the plain ticks would leave there.
struct FlatRecord {
    FlatOp op = FlatOp::kGeneric;
    std::uint8_t negative = 0;  // a summator's subtracted inputs, bit i for inputs[i]
    Block* block = nullptr;
    std::array<Block*, kSideCount> inputs{};  // the connected producers in side order, packed
    // A proportional link fed by this block alone, stepped right after it in the same record: the gains
    // that follow most blocks then cost no jump of their own.
    Block* gain = nullptr;
    const void* code = nullptr;  // where the loop computes `op`, and then `gain`
    // What the step derives from the step and the parameters alone, as of the last `Refresh`.
    double divisor = 0.0;
    double factor = 0.0;
};

// Built once for a study from its evaluation list, whose blocks must outlive it; it keeps the links the
// blocks had then. A constant generator, whose output no step changes, has no record; a block that a
// parameter-control block of the list writes into keeps its own tick, which reads every parameter at
// every step; the lag factors are taken up by `Refresh`.
class FlatProgram final : public TickProgram {
public:
    explicit FlatProgram(std::span<Block* const> order);

    void Tick() override;
    void Refresh(double dt) override;

    // The records in list order, one for each block that ticks but the gains stepped with the record
    // before.
    std::span<const FlatRecord> records() const { return {records_.data(), records_.size() - 1}; }

private:
    static constexpr std::size_t kOpCount = static_cast<std::size_t>(FlatOp::kEnd) + 1;
    // The address of each operation's code in the loop, by FlatOp, alone and followed by a gain.
    struct Code {
        const void* const* alone;
        const void* const* thenGain;
    };

    // Runs `records` up to the one of `kEnd`. Called without records, it hands out where its operations
    // are: only the loop can name them.
    static const Code* Run(const FlatRecord* records, double dt);
    // Folds every proportional record fed by the record before into it, when that has no gain yet.
    void FuseGains();

    std::vector<FlatRecord> records_;  // and one of `kEnd`
    double dt_ = 0.0;
};

// The builder the library installs for every run.
std::unique_ptr<TickProgram> LowerToFlatProgram(std::span<Block* const> order);

}  // namespace mivo

// Lowering the evaluation list into flat records, and the loop that runs them.
#include "blocks/flat_program.h"

#include "blocks/block_conventions.h"
#include "blocks/constant_generator.h"
#include "blocks/differentiators.h"
#include "blocks/integrator.h"
#include "blocks/lag_links.h"
#include "blocks/math_functions.h"
#include "blocks/multiplier.h"
#include "blocks/nonlinearities.h"
#include "blocks/parameter_control.h"
#include "blocks/proportional.h"
#include "blocks/relays.h"
#include "blocks/signal_generators.h"
#include "blocks/speed_sensor.h"
#include "blocks/summators.h"
#include "blocks/unit_pulse.h"
#include "model/run_state.h"

#include <algorithm>
#include <iterator>
#include <typeinfo>

namespace mivo {
namespace {

template <typename Kind>
bool IsExactly(const Block& block) {
    return typeid(block) == typeid(Kind);
}

template <typename Kind>
Kind& As(Block* block) {
    return *static_cast<Kind*>(block);
}

FlatOp ByCount(FlatOp first, int count) {
    return count == 0 ? FlatOp::kGeneric : static_cast<FlatOp>(static_cast<int>(first) + count - 1);
}

// The kinds computed in place, each by the step its `Tick` takes; every other block keeps its `Tick`.
FlatOp OpOf(const Block& block, int inputCount) {
    // Every summator type is final, so none of them ticks otherwise.
    if (dynamic_cast<const Summator*>(&block)) return ByCount(FlatOp::kSummator1, inputCount);
    if (IsExactly<Multiplier>(block)) return ByCount(FlatOp::kMultiplier1, inputCount);
#define MIVO_OP_OF(kind) \
    if (IsExactly<kind>(block)) return inputCount ? FlatOp::k##kind : FlatOp::kGeneric;
    // An unconnected single-input block is rare enough to keep its own tick.
    MIVO_SINGLE_INPUT_KINDS(MIVO_OP_OF)
#undef MIVO_OP_OF
#define MIVO_OP_OF(kind) \
    if (IsExactly<kind>(block)) return inputCount ? FlatOp::kGeneric : FlatOp::k##kind;
    // A source with an input does not compile; should one come here, its tick ignores the input.
    MIVO_SOURCE_KINDS(MIVO_OP_OF)
#undef MIVO_OP_OF
    return FlatOp::kGeneric;
}

// Whether the operation leaves its block's `stepped` as it was.
bool IsSteady(FlatOp op) { return op >= FlatOp::kIntegrator && op < FlatOp::kEnd; }

// The operation that takes its first input from the record before, if there is one.
FlatOp Chained(FlatOp op) {
    if (op >= FlatOp::kSummator1 && op <= FlatOp::kSummator4)
        return static_cast<FlatOp>(static_cast<int>(op) - static_cast<int>(FlatOp::kSummator1) +
                                   static_cast<int>(FlatOp::kSummator1Chained));
    if (op >= FlatOp::kMultiplier1 && op <= FlatOp::kMultiplier4)
        return static_cast<FlatOp>(static_cast<int>(op) - static_cast<int>(FlatOp::kMultiplier1) +
                                   static_cast<int>(FlatOp::kMultiplier1Chained));
    // The sources, from the harmonic generator on, have no input to take.
    if (op >= FlatOp::kProportional && op < FlatOp::kHarmonicGenerator)
        return static_cast<FlatOp>(static_cast<int>(op) + 1);
    return op;
}

// Bit i set when the i-th connected input is subtracted.
std::uint8_t NegativeInputs(const Summator& summator) {
    std::uint8_t negative = 0;
    int i = 0;
    for (int side = 0; side < kSideCount; ++side) {
        if (!summator.inputs[static_cast<std::size_t>(side)]) continue;
        if (summator.IsNegative(side)) negative |= SideBit(i);
        ++i;
    }
    return negative;
}

// The blocks whose parameters a parameter-control block in `order` writes while the run goes on: they
// keep their ticks, which read every parameter at every step.
std::vector<const Block*> ControlledBlocks(std::span<Block* const> order) {
    std::vector<const Block*> controlled;
    for (const Block* block : order)
        if (const auto* control = dynamic_cast<const ParameterControl*>(block); control && control->target)
            controlled.push_back(control->target);
    return controlled;
}

// The steps of the single-input kinds on the input's `output` `x`. The proportional link also takes its
// input's `stepped` and returns its own.
inline std::uint8_t StepProportionalRecord(const FlatRecord& r, double x, std::uint8_t xStepped, double) {
    return StepProportional(*r.block, x, xStepped, As<Proportional>(r.block).params[0]);
}
#define MIVO_STEP(kind, call) \
    inline void Step##kind##Record(const FlatRecord& r, double x, [[maybe_unused]] double dt) { call; }
MIVO_STEP(Integrator, StepIntegrator(As<Integrator>(r.block), true, x, dt))
MIVO_STEP(Aperiodic, StepAperiodic(As<Aperiodic>(r.block), x, r.factor))
MIVO_STEP(Oscillatory, StepOscillatory(As<Oscillatory>(r.block), x, dt, r.divisor, r.factor))
MIVO_STEP(DeadZone, StepDeadZone(As<DeadZone>(r.block), x))
MIVO_STEP(Limit, StepLimit(As<Limit>(r.block), x))
MIVO_STEP(DeadZoneLimit, StepDeadZoneLimit(As<DeadZoneLimit>(r.block), x))
MIVO_STEP(Quantizer, StepQuantizer(As<Quantizer>(r.block), x))
MIVO_STEP(Backlash, StepBacklash(As<Backlash>(r.block), x))
MIVO_STEP(Relay2, StepRelay2(As<Relay2>(r.block), x))
MIVO_STEP(Relay2Hysteresis, StepRelay2Hysteresis(As<Relay2Hysteresis>(r.block), x))
MIVO_STEP(Relay3, StepRelay3(As<Relay3>(r.block), x))
MIVO_STEP(Relay3Hysteresis, StepRelay3Hysteresis(As<Relay3Hysteresis>(r.block), x))
// These read the step where their ticks do.
MIVO_STEP(Differentiator, StepDifferentiator(As<Differentiator>(r.block), x, timeStep))
MIVO_STEP(RealDifferentiator, StepRealDifferentiator(As<RealDifferentiator>(r.block), x, timeStep))
MIVO_STEP(ForcingLink, StepForcingLink(As<ForcingLink>(r.block), x, timeStep))
MIVO_STEP(SpeedSensor, StepSpeedSensor(As<SpeedSensor>(r.block), x, timeStep))
MIVO_STEP(Reciprocal, r.block->output = GuardedReciprocal(x))
MIVO_STEP(SinFunction, r.block->output = Sine(x))
MIVO_STEP(CosFunction, r.block->output = Cosine(x))
MIVO_STEP(TanFunction, r.block->output = GuardedTangent(x))
MIVO_STEP(ArcSinFunction, r.block->output = GuardedArcSin(x))
MIVO_STEP(ArcCosFunction, r.block->output = GuardedArcCos(x))
MIVO_STEP(ArcTanFunction, r.block->output = ArcTangent(x))
MIVO_STEP(LnFunction, r.block->output = GuardedLn(x))
MIVO_STEP(ExpFunction, r.block->output = GuardedExp(x))
MIVO_STEP(SqrtFunction, r.block->output = GuardedSqrt(x))
MIVO_STEP(AbsFunction, r.block->output = Absolute(x))
#undef MIVO_STEP

// The sources' steps, at the model time their ticks read.
#define MIVO_STEP(kind, call) \
    inline void Step##kind##Record(const FlatRecord& r) { call; }
MIVO_STEP(HarmonicGenerator, StepHarmonic(As<HarmonicGenerator>(r.block), modelTime))
MIVO_STEP(MeanderGenerator, StepMeander(As<MeanderGenerator>(r.block), modelTime))
MIVO_STEP(SawtoothGenerator, StepSawtooth(As<SawtoothGenerator>(r.block), modelTime))
MIVO_STEP(UnitPulse, StepUnitPulse(As<UnitPulse>(r.block), modelTime))
MIVO_STEP(UniformRandom, StepUniformRandom(As<UniformRandom>(r.block)))
#undef MIVO_STEP

}  // namespace

FlatProgram::FlatProgram(std::span<Block* const> order) {
    const std::vector<const Block*> controlled = ControlledBlocks(order);
    records_.reserve(order.size());
    for (Block* block : order) {
        // Its output is set by Reset and never changes while the run goes on.
        if (IsExactly<ConstantGenerator>(*block)) continue;
        FlatRecord record;
        record.block = block;
        int count = 0;
        for (Block* input : block->inputs)
            if (input) record.inputs[static_cast<std::size_t>(count++)] = input;
        const bool isControlled = std::find(controlled.begin(), controlled.end(), block) != controlled.end();
        record.op = isControlled ? FlatOp::kGeneric : OpOf(*block, count);
        if (const auto* summator = dynamic_cast<const Summator*>(block)) record.negative = NegativeInputs(*summator);
        // A steady operation does not hand on its `stepped`: an operation that reads its input's takes it
        // from memory there, where no step stores it.
        if (count && !records_.empty() && records_.back().block == record.inputs[0] &&
            (IsSteady(record.op) || !IsSteady(records_.back().op)))
            record.op = Chained(record.op);
        records_.push_back(record);
    }
    FuseGains();
    records_.push_back({.op = FlatOp::kEnd});
    const Code& code = *Run(nullptr, 0.0);
    for (FlatRecord& record : records_) {
        const auto op = static_cast<std::size_t>(record.op);
        record.code = record.gain ? code.thenGain[op] : code.alone[op];
    }
}

void FlatProgram::FuseGains() {
    std::vector<FlatRecord> fused;
    fused.reserve(records_.size());
    for (const FlatRecord& record : records_) {
        const bool fedByLast = !fused.empty() && fused.back().block == record.inputs[0];
        if ((record.op == FlatOp::kProportional || record.op == FlatOp::kProportionalChained) && fedByLast &&
            !fused.back().gain) {
            fused.back().gain = record.block;
            continue;
        }
        fused.push_back(record);
    }
    records_ = std::move(fused);
}

void FlatProgram::Refresh(double dt) {
    dt_ = dt;
    for (FlatRecord& r : records_) {
        if (r.op == FlatOp::kAperiodic || r.op == FlatOp::kAperiodicChained) {
            r.factor = AperiodicFactor(dt, As<Aperiodic>(r.block).params[0]);
        } else if (r.op == FlatOp::kOscillatory || r.op == FlatOp::kOscillatoryChained) {
            const auto& link = As<Oscillatory>(r.block);
            r.divisor = OscillatoryDivisor(link.params[1], link.params[0]);
            r.factor = OscillatoryFactor(dt, link.params[1], link.params[0]);
        }
    }
}

void FlatProgram::Tick() { Run(records_.data(), dt_); }

// Labels as values, which the formatter does not know.
// clang-format off
const FlatProgram::Code* FlatProgram::Run(const FlatRecord* records, double dt) {
    // Threaded: each operation ends in a jump of its own to the next record's code, which the processor
    // predicts for that operation alone; the one jump of a switch would be predicted for all at once.
    // Every operation has a twin that then steps the record's `gain` on its output.
#define MIVO_LABELS(suffix)                                                                                \
    &&generic##suffix, &&summator1##suffix, &&summator2##suffix, &&summator3##suffix, &&summator4##suffix, \
        &&summator1Chained##suffix, &&summator2Chained##suffix, &&summator3Chained##suffix,                \
        &&summator4Chained##suffix, &&multiplier1##suffix, &&multiplier2##suffix, &&multiplier3##suffix,   \
        &&multiplier4##suffix, &&multiplier1Chained##suffix, &&multiplier2Chained##suffix,                 \
        &&multiplier3Chained##suffix, &&multiplier4Chained##suffix,                                        \
        MIVO_SINGLE_INPUT_KINDS(MIVO_KIND_LABELS##suffix) MIVO_SOURCE_KINDS(MIVO_SOURCE_LABELS##suffix) &&end
#define MIVO_KIND_LABELS(kind) &&kind, &&kind##Chained,
#define MIVO_KIND_LABELSThenGain(kind) &&kind##ThenGain, &&kind##ChainedThenGain,
#define MIVO_SOURCE_LABELS(kind) &&kind,
#define MIVO_SOURCE_LABELSThenGain(kind) &&kind##ThenGain,
    static const void* const kAlone[] = {MIVO_LABELS()};
    static const void* const kThenGain[] = {MIVO_LABELS(ThenGain)};
    static_assert(std::size(kAlone) == kOpCount && std::size(kThenGain) == kOpCount);
    static const Code kCode = {kAlone, kThenGain};
#undef MIVO_SOURCE_LABELSThenGain
#undef MIVO_SOURCE_LABELS
#undef MIVO_KIND_LABELSThenGain
#undef MIVO_KIND_LABELS
#undef MIVO_LABELS
    if (!records) return &kCode;
    const FlatRecord* r = records;
    // The `output` and `stepped` of the record before, for the chained operations: a round trip through
    // memory for each would put a store and a load on the path from one block to the next.
    double last = 0.0;
    std::uint8_t lastStepped = 1;
    // Each operation twice: alone, and followed by its record's gain. `step` yields the block's new
    // `stepped`.
#define MIVO_OPERATION(label, step)                                                                               \
    label : {                                                                                                     \
        const std::uint8_t stepped = step;                                                                        \
        last = r->block->output;                                                                                  \
        lastStepped = stepped;                                                                                    \
        ++r;                                                                                                      \
        goto* r->code;                                                                                           \
    }                                                                                                             \
    label##ThenGain : {                                                                                           \
        const std::uint8_t stepped = step;                                                                        \
        lastStepped = StepProportional(*r->gain, r->block->output, stepped, As<Proportional>(r->gain).params[0]); \
        last = r->gain->output;                                                                                   \
        ++r;                                                                                                      \
        goto* r->code;                                                                                           \
    }
    // The same for a steady operation, which leaves `lastStepped` alone.
#define MIVO_STEADY_OPERATION(label, step)                                                                        \
    label : {                                                                                                     \
        step;                                                                                                     \
        last = r->block->output;                                                                                  \
        ++r;                                                                                                      \
        goto* r->code;                                                                                            \
    }                                                                                                             \
    label##ThenGain : {                                                                                           \
        step;                                                                                                     \
        lastStepped = StepProportional(*r->gain, r->block->output, r->block->stepped,                             \
                                       As<Proportional>(r->gain).params[0]);                                      \
        last = r->gain->output;                                                                                   \
        ++r;                                                                                                      \
        goto* r->code;                                                                                            \
    }
    goto* r->code;
    MIVO_OPERATION(generic, (r->block->Tick(), r->block->stepped))
#define MIVO_SUMMATOR_AND_MULTIPLIER(count)                                                                        \
    MIVO_OPERATION(summator##count, (StepSummator<count, true>(*r->block, r->inputs.data(), r->negative)))         \
    MIVO_OPERATION(multiplier##count, (StepMultiplier<count, true>(*r->block, r->inputs.data())))                  \
    MIVO_OPERATION(summator##count##Chained,                                                                       \
                   (StepSummator<count, true, true>(*r->block, r->inputs.data(), r->negative, last, lastStepped))) \
    MIVO_OPERATION(multiplier##count##Chained,                                                                     \
                   (StepMultiplier<count, true, true>(*r->block, r->inputs.data(), last, lastStepped)))
    MIVO_SUMMATOR_AND_MULTIPLIER(1)
    MIVO_SUMMATOR_AND_MULTIPLIER(2)
    MIVO_SUMMATOR_AND_MULTIPLIER(3)
    MIVO_SUMMATOR_AND_MULTIPLIER(4)
#undef MIVO_SUMMATOR_AND_MULTIPLIER
    MIVO_OPERATION(Proportional, StepProportionalRecord(*r, r->inputs[0]->output, r->inputs[0]->stepped, dt))
    MIVO_OPERATION(ProportionalChained, StepProportionalRecord(*r, last, lastStepped, dt))
#define MIVO_STEADY(kind)                                                                                \
    MIVO_STEADY_OPERATION(kind, Step##kind##Record(*r, r->inputs[0]->output, dt))                        \
    MIVO_STEADY_OPERATION(kind##Chained, Step##kind##Record(*r, last, dt))
    MIVO_STEADY_KINDS(MIVO_STEADY)
#undef MIVO_STEADY
#define MIVO_SOURCE(kind) MIVO_STEADY_OPERATION(kind, Step##kind##Record(*r))
    MIVO_SOURCE_KINDS(MIVO_SOURCE)
#undef MIVO_SOURCE
#undef MIVO_STEADY_OPERATION
#undef MIVO_OPERATION
end:
    return nullptr;
}
// clang-format on

std::unique_ptr<TickProgram> LowerToFlatProgram(std::span<Block* const> order) {
    return std::make_unique<FlatProgram>(order);
}

}  // namespace mivo

// Turning the nonlinear chain of a contour into synthesis elements: block copies, or the one standard
// block its reduction found.
#include "synthesis/nonlinear_collection.h"

#include <set>

#include "blocks/fim_modulator.h"

#include "model/error_state.h"
#include "model/part.h"
#include "model/part_registry.h"
#include "model/user_interface.h"

namespace mivo {
namespace {

constexpr std::uint8_t kErrorCannotSynthesise = 32;
constexpr std::uint8_t kErrorNonlinearNotSimplified = 34;

bool Refuse(std::uint8_t code) {
    RaiseError(code);
    return false;
}

std::vector<std::uint8_t> Payload(const Block& block) {
    ByteWriter out(true);
    block.Save(out);
    return out.TakeBytes();
}

const Block* FirstInput(const Block& block) {
    for (const Block* input : block.inputs)
        if (input) return input;
    return nullptr;
}

// The chain from `output` upstream while the blocks are nonlinear, stopping at the chain's input; each
// block is met once, which bounds the walk even on a malformed graph.
bool CollectBlocks(const Block& output, const Block* input, ElementList& elements) {
    std::vector<const Block*> chain;
    std::set<const Block*> seen;
    for (const Block* block = &output; block && block != input && block->blockClass == kClassNonlinear;
         block = FirstInput(*block)) {
        if (!seen.insert(block).second) break;
        if (block->typeCode == kUserNonlinearityCode) return Refuse(kErrorNonlinearNotSimplified);
        chain.push_back(block);
    }
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        SynthesisElement element{(*it)->typeCode, {}, Payload(**it)};
        if (const auto* params = dynamic_cast<const ParamBlock*>(*it)) element.params = params->params;
        elements.push_back(std::move(element));
    }
    return true;
}

// A frequency-pulse modulator of the canonical values: of the second kind without a shaper clock.
std::vector<std::uint8_t> FrequencyModulatorPayload(const EquivalentNonlinearity& n) {
    FimModulator modulator;
    modulator.pulseLength = n.p[0];
    modulator.quantumWidth = n.p[1];
    modulator.quantumHeight = n.p[2];
    modulator.kind = n.p[3] < 1e-12 ? 1 : 0;
    if (modulator.kind == 0) modulator.shaperClock = n.p[3];
    modulator.polarity = n.polarity;
    return Payload(modulator);
}

// The block of a standard code with its parameters from the canonical values.
std::array<double, 4> StandardParameters(int code, const std::array<double, 4>& p) {
    switch (code) {
    case kAimShaperCode: return {p[0], 1 / p[1], 0, 0};
    case kLimitCode: return {p[0], -p[0], 0, 0};
    case kDeadZoneLimitCode: return {p[0], p[1], -p[1], 0};
    case kRelay2Code: return {p[0], -p[0], p[1], 0};
    case kRelay2HysteresisCode:
    case kRelay3Code: return {p[0], -p[0], p[1], -p[1]};
    case kRelay3HysteresisCode: return {p[0], p[2] - p[1], p[2], -p[2]};
    default: return p;  // dead zone, quantizer, backlash: P0
    }
}

}  // namespace

bool CollectNonlinearPart(const Block& output, const Block* input, const EquivalentNonlinearity& reduction,
                          ElementList& elements) {
    switch (reduction.type) {
    case kIrreducible: return CollectBlocks(output, input, elements);
    case kOpenCircuit:
        if (!CurrentUserInterface().AskYesNo(
                "Сигнал никогда не проходит через нелинейную часть схемы. Схема сводится к разрыву. Продолжать?"))
            return Refuse(kErrorCannotSynthesise);
        elements.clear();
        return true;
    case kConstantOutput:
        if (!CurrentUserInterface().AskYesNo("Нелинейная часть схемы всегда находтся в активном состоянии. Схема "
                                             "сводится к генератору. Продолжать?"))
            return Refuse(kErrorCannotSynthesise);
        elements.clear();
        elements.push_back({kConstantGeneratorCode, {reduction.p[0], 0, 0, 0}, {}});
        return true;
    case kInadmissible: return Refuse(kErrorCannotSynthesise);
    case kFrequencyModulator:
        elements.push_back({kFrequencyModulator, reduction.p, FrequencyModulatorPayload(reduction)});
        return true;
    default: break;
    }
    if (reduction.type < 0 || reduction.type > kLastBlockCode) return Refuse(kErrorCannotSynthesise);
    elements.push_back({static_cast<TypeCode>(reduction.type), StandardParameters(reduction.type, reduction.p), {}});
    return true;
}

}  // namespace mivo

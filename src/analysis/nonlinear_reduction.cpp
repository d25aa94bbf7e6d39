// The canonical parameters of the nonlinear blocks and the exact compositions of two of them.
#include "analysis/nonlinear_reduction.h"

#include <algorithm>
#include <cmath>

#include "model/byte_cursor.h"
#include "model/part.h"

namespace mivo {
namespace {

// Reduces a chain of nonlinear blocks to one characteristic with up to four parameters. The chain
// is collected from the output backwards, the block nearest the output is put in canonical form,
// and each block further upstream is folded into that running result. Canonical form keeps one
// value of a symmetric pair, so the folding rules are plain arithmetic on thresholds and levels.
constexpr double kSymmetry = 1e-4;  // how far opposite levels and thresholds may differ

EquivalentNonlinearity Outcome(int type) { return EquivalentNonlinearity{type, {}, 0}; }

EquivalentNonlinearity Canonical(int type, double p0, double p1 = 0.0, double p2 = 0.0, double p3 = 0.0) {
    return EquivalentNonlinearity{type, {p0, p1, p2, p3}, 0};
}

// The frequency-pulse modulator keeps its settings in its payload: kind, polarity (bytes), quantum
// width, quantum height, pulse length, shaper clock (doubles).
EquivalentNonlinearity FrequencyModulatorOf(const Block& block) {
    // The settings are read back from what the block's own Save writes, so the read order must
    // match it; a payload that is too short or too long makes the block irreducible.
    ByteWriter out(true);
    block.Save(out);
    ByteReader in(out.bytes());
    const std::uint8_t kind = in.U8();
    const std::uint8_t polarity = in.U8();
    const double quantumWidth = in.F64();
    const double quantumHeight = in.F64();
    const double pulseLength = in.F64();
    const double shaperClock = in.F64();
    if (!in.ok() || !in.AtEnd()) return Outcome(kIrreducible);
    // P3 carries the shaper clock only for kind 0. Zero leaves the slot free for Compose to store
    // an upstream modulator's period.
    EquivalentNonlinearity n =
        Canonical(kFrequencyModulator, pulseLength, quantumWidth, quantumHeight, kind == 0 ? shaperClock : 0.0);
    n.polarity = polarity;
    return n;
}

// The tolerance is absolute and strict: 1 and -1.00005 pass, 1 and -1.0002 do not.
bool Opposite(double a, double b) { return std::fabs(a + b) < kSymmetry; }

}  // namespace

std::vector<Block*> NonlinearChain(Block& output, const Block* input) {
    std::vector<Block*> chain;
    Block* block = &output;
    // A chain cannot be longer than the blocks it passes once; the bound stops a loop of nonlinear blocks.
    constexpr std::size_t kMaxChain = 200 * 200;
    while (block && block != input && block->blockClass == kClassNonlinear && chain.size() < kMaxChain) {
        // Meeting a block again ends the walk, so a loop contributes each of its blocks once.
        if (std::find(chain.begin(), chain.end(), block) != chain.end()) break;
        chain.push_back(block);
        Block* upstream = nullptr;
        // The first connected input is the one followed; later inputs play no part in the chain.
        for (Block* side : block->inputs)
            if (side) {
                upstream = side;
                break;
            }
        block = upstream;
    }
    return chain;
}

EquivalentNonlinearity CanonicalOf(const Block& block) {
    if (block.typeCode == kFrequencyModulator) return FrequencyModulatorOf(block);
    const auto* params = dynamic_cast<const ParamBlock*>(&block);
    if (!params) return Outcome(kIrreducible);
    const auto& p = params->params;
    switch (block.typeCode) {
    case kAmplitudeModulator:
        // The lower bound keeps the period above zero. The gain is a reciprocal: p[1] = 4 gives
        // 0.25, and anything below 1 gives 1.
        return Canonical(kAmplitudeModulator, std::max(p[0], 1e-12), p[1] >= 1.0 ? 1.0 / p[1] : 1.0);
    case kDeadZoneType:
    case kQuantizerType:
    case kBacklashType: return Canonical(block.typeCode, p[0]);
    case kSaturation:
        if (Opposite(p[0], p[1])) return Canonical(kSaturation, p[0]);
        break;
    case kDeadZoneSaturation:
        if (Opposite(p[1], p[2])) return Canonical(kDeadZoneSaturation, p[0], p[1]);
        break;
    case kIdealRelay:
        if (p[0] > 0.0 && std::fabs(p[2]) < kSymmetry && Opposite(p[0], p[1]))
            return Canonical(kIdealRelay, p[0], p[2]);
        break;
    case kRelayHysteresis:
    case kThreePositionRelay:
        if (p[0] > 0.0 && Opposite(p[0], p[1]) && Opposite(p[2], p[3])) return Canonical(block.typeCode, p[0], p[2]);
        break;
    case kThreePositionHysteresis:
        // P1 holds the distance between the thresholds, not p[1] itself: p[1] = 0.2 and p[2] = 1
        // give P1 = 0.8 and P2 = 1.
        if (p[2] > 0.0 && Opposite(p[2], p[3]) && p[2] - p[1] >= 0.0)
            return Canonical(kThreePositionHysteresis, p[0], p[2] - p[1], p[2]);
        break;
    default: break;
    }
    return Outcome(kIrreducible);
}

// Starts from a copy of the downstream characteristic, so whatever the upstream block does not
// change, polarity included, carries over.
EquivalentNonlinearity Compose(const EquivalentNonlinearity& up, const EquivalentNonlinearity& down) {
    EquivalentNonlinearity result = down;
    auto& p = result.p;
    switch (up.type) {
    case kDeadZoneType: {
        const double d = up.p[0];
        switch (down.type) {
        case kSaturation: return Canonical(kDeadZoneSaturation, d, down.p[0]);
        case kIdealRelay:
            p[1] = -d;  // the relay at 0 now switches where the dead zone's output leaves 0 from below
            return result;
        case kRelayHysteresis:
        case kThreePositionRelay: p[1] += d; return result;
        case kThreePositionHysteresis:
            // Behind a dead zone d a threshold b is reached at input b + d: 0.8 and 1 behind 0.3
            // become 1.1 and 1.3.
            p[1] += d;
            p[2] += d;
            return result;
        case kDeadZoneType:
        case kDeadZoneSaturation: p[0] += d; return result;
        default: return Outcome(kIrreducible);
        }
    }
    case kSaturation: {
        const double s = up.p[0];
        switch (down.type) {
        case kDeadZoneType:
            // A level of 5 into a dead zone of 2 leaves at most 3. A level that does not exceed
            // the zone passes nothing.
            if (s > down.p[0]) return Canonical(kDeadZoneSaturation, down.p[0], s - down.p[0]);
            return Outcome(kOpenCircuit);
        case kSaturation: p[0] = std::min(p[0], s); return result;
        case kDeadZoneSaturation:
            if (s > down.p[0]) {
                p[1] = std::min(p[1], s - down.p[0]);
                return result;
            }
            return Outcome(kOpenCircuit);
        case kIdealRelay: return result;
        // A level not above the threshold cannot switch this two-position relay, so its output
        // stays constant; the three-position relays below rest at zero and count as an open
        // circuit.
        case kRelayHysteresis: return s > down.p[1] ? result : Outcome(kConstantOutput);
        case kThreePositionRelay: return s > down.p[1] ? result : Outcome(kOpenCircuit);
        case kThreePositionHysteresis: return s > down.p[2] ? result : Outcome(kOpenCircuit);
        default: return Outcome(kIrreducible);
        }
    }
    case kDeadZoneSaturation:
        if (down.type != kDeadZoneType) return Outcome(kIrreducible);
        // The zones add and the level loses the downstream zone: zone 1, level 5 into zone 2 gives
        // zone 3, level 3.
        if (up.p[1] > down.p[0]) return Canonical(kDeadZoneSaturation, down.p[0] + up.p[0], up.p[1] - down.p[0]);
        return Outcome(kOpenCircuit);
    case kAmplitudeModulator:
        if (std::fabs(up.p[1] - 1.0) > 1e-10) return Outcome(kInadmissible);
        if (down.type == kAmplitudeModulator) return Outcome(kInadmissible);  // its own period is set
        if (down.type == kFrequencyModulator) {
            if (p[3] > 1e-12) return Outcome(kInadmissible);
            // The upstream sampling period takes the free shaper slot; a slot already in use was
            // refused just above.
            p[3] = up.p[0];
        }
        return result;
    case kQuantizerType: return Outcome(kIrreducible);
    case kFrequencyModulator: return Outcome(kInadmissible);
    default: return Outcome(kIrreducible);
    }
}

EquivalentNonlinearity ReduceNonlinearPart(Block& output, const Block* input) {
    const std::vector<Block*> chain = NonlinearChain(output, input);
    if (chain.empty()) return Outcome(kIrreducible);
    EquivalentNonlinearity result = CanonicalOf(*chain.front());
    for (std::size_t i = 1; i < chain.size(); ++i) {
        // An outcome of its own does not change with what feeds it, and an irreducible part stays so.
        if (result.type == kIrreducible || result.type >= kOpenCircuit) break;
        // The operand order matters: saturation 5 feeding dead zone 2 gives level 3, while the
        // reverse order keeps level 5.
        result = Compose(CanonicalOf(*chain[i]), result);
    }
    return result;
}

}  // namespace mivo

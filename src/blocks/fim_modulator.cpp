// The FIM modulator: payload, check, quanta of the integral and look.
#include "blocks/fim_modulator.h"

#include "blocks/block_conventions.h"
#include "blocks/green_block_look.h"
#include "blocks/pulse_sampling.h"
#include "blocks/step_bound.h"
#include "model/part_registry.h"
#include "model/run_state.h"

#include <cmath>
#include <memory>

namespace mivo {
namespace {

// The modulators of version 2.0 files that became this one: two of the first kind, two of the second.
constexpr TypeCode kOldFimCodes[] = {16, 17, 18, 19};

// The old record holds pulse length, quantum width, quantum height and a value that is not kept.
std::unique_ptr<Part> ConvertOldFim(TypeCode oldCode, ByteReader& in) {
    const double pulseLength = in.F64(), quantumWidth = in.F64(), quantumHeight = in.F64();
    in.F64();
    std::unique_ptr<Part> part = CreatePart(kFimCode);
    auto* fim = dynamic_cast<FimModulator*>(part.get());
    if (!in.ok() || !fim) return nullptr;
    fim->kind = static_cast<std::uint8_t>((oldCode - kOldFimCodes[0]) / 2);
    fim->polarity = 1;
    fim->pulseLength = pulseLength;
    fim->quantumWidth = quantumWidth;
    fim->quantumHeight = quantumHeight;
    return part;
}

}  // namespace

double RemainderAboveQuantum(double q, double d) {
    if (!std::isfinite(q)) return 0.0;
    // The quanta taken all at once instead of one by one, which an input of 1e300 would never finish;
    // fmod is exact, so this is what the subtractions would leave.
    const double left = std::fmod(q, d);
    return left > 0.0 ? left : d;
}

FimModulator::FimModulator() { stepped = 1; }

void FimModulator::Draw(const Rect& cell, Canvas& canvas) const {
    DrawGreenBlock(cell, canvas, "ЧИМ", cell.Centre(), 14, Rgb(254, 255, 255));
}

void FimModulator::Save(ByteWriter& out) const {
    out.U8(kind);
    out.U8(polarity);
    out.F64(quantumWidth);
    out.F64(quantumHeight);
    out.F64(pulseLength);
    out.F64(shaperClock);
}

void FimModulator::Load(ByteReader& in) {
    const std::uint8_t k = in.U8(), p = in.U8();
    const double d = in.F64(), h = in.F64(), length = in.F64(), clock = in.F64();
    if (!in.ok()) return;
    kind = k, polarity = p;
    quantumWidth = d, quantumHeight = h, pulseLength = length, shaperClock = clock;
}

void FimModulator::Check() {
    if (!CheckParameter(FimSettingAccepted(FimSetting::PulseLength, pulseLength) &&
                        FimSettingAccepted(FimSetting::QuantumWidth, quantumWidth) &&
                        FimSettingAccepted(FimSetting::QuantumHeight, quantumHeight) &&
                        FimSettingAccepted(FimSetting::ShaperClock, shaperClock)))
        return;
    CheckExactlyOneInputRule(*this);
}

void FimModulator::Reset() {
    sample = 0.0;
    lastSampleTime = -1.0;
    integral = 0.0;
    pulseEnd = 0.0;
    output = 0.0;
}

void FimModulator::Tick() {
    const double t = modelTime;
    TakeShaperSample(FirstInput(*this), kind, t, shaperClock, sample, lastSampleTime);
    integral += sample * timeStep;
    const double d = quantumWidth;
    if (integral > d) {
        output = quantumHeight;
        pulseEnd = t + pulseLength;
        integral = RemainderAboveQuantum(integral, d);
    }
    if (integral < -d) {
        if (polarity == 1) {
            output = -quantumHeight;
            pulseEnd = t + pulseLength;
        }
        integral = -RemainderAboveQuantum(-integral, d);
    }
    if (t > pulseEnd) output = 0.0;
}

double FimModulator::MaxStep() const { return StepBound(0.1 * pulseLength); }

bool FimSettingAccepted(FimSetting setting, double value) {
    return value >= (setting == FimSetting::ShaperClock ? 1e-8 : 1e-10);
}

void InstallFimModulator() {
    InstallPartFactory(kFimCode, []() -> std::unique_ptr<Part> { return std::make_unique<FimModulator>(); });
    for (TypeCode oldCode : kOldFimCodes) InstallOldCodeConversion(oldCode, ConvertOldFim);
}

}  // namespace mivo

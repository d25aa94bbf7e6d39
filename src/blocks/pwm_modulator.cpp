// The PWM modulator: payload, check, comparison with the reference sawtooth and look.
#include "blocks/pwm_modulator.h"

#include "blocks/block_conventions.h"
#include "blocks/green_block_look.h"
#include "blocks/pulse_sampling.h"
#include "blocks/step_bound.h"
#include "model/part_registry.h"
#include "model/run_state.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace mivo {
namespace {

// The modulators of version 2.0 files that became this one: unipolar and bipolar.
constexpr TypeCode kOldUnipolarPwmCode = 14;
// Must stay one above the unipolar code: ConvertOldPwm takes the polarity as the difference, so 14
// gives 0 and 15 gives 1.
constexpr TypeCode kOldBipolarPwmCode = 15;
constexpr double kSmallestSetting = 1e-8;
// Below this an output counts as zero when the pause at zero decides where it may go next.
constexpr double kZeroLevel = 1e-8;

bool IsOdd(double wholePeriods) { return std::fmod(wholePeriods, 2.0) != 0.0; }

// The old record holds period, saturation and amplitude; the old modulator sampled on its period.
std::unique_ptr<Part> ConvertOldPwm(TypeCode oldCode, ByteReader& in) {
    // Declarators in one declaration are initialised left to right, so the three reads follow the
    // order of the record.
    const double period = in.F64(), saturation = in.F64(), amplitude = in.F64();
    std::unique_ptr<Part> part = CreatePart(kPwmCode);
    auto* pwm = dynamic_cast<PwmModulator*>(part.get());
    if (!in.ok() || !pwm) return nullptr;
    pwm->polarity = static_cast<std::uint8_t>(oldCode - kOldUnipolarPwmCode);
    pwm->kind = 1;
    pwm->period = period;
    pwm->saturation = saturation;
    pwm->amplitude = amplitude;
    pwm->shaperClock = period;
    return part;
}

}  // namespace

// The output jumps between levels, so stepped is set once here and Tick leaves it alone.
PwmModulator::PwmModulator() { stepped = 1; }

void PwmModulator::Draw(const Rect& cell, Canvas& canvas) const {
    DrawGreenBlock(cell, canvas, "ШИМ", cell.Centre(), 14, Rgb(254, 255, 255));
}

// The order is the file layout, three bytes and then five doubles, and Load must read it back in
// the same order.
void PwmModulator::Save(ByteWriter& out) const {
    out.U8(polarity);
    out.U8(kind);
    out.U8(reference);
    out.F64(period);
    out.F64(saturation);
    out.F64(amplitude);
    out.F64(shaperClock);
    out.F64(zeroPause);
}

void PwmModulator::Load(ByteReader& in) {
    const std::uint8_t p = in.U8(), k = in.U8(), r = in.U8();
    const double t = in.F64(), u = in.F64(), a = in.F64(), clock = in.F64(), pause = in.F64();
    // Values go to locals first, so a short payload leaves the current settings untouched.
    if (!in.ok()) return;
    polarity = p, kind = k, reference = r;
    period = t, saturation = u, amplitude = a, shaperClock = clock, zeroPause = pause;
}

void PwmModulator::Check() {
    if (!CheckParameter(PwmSettingAccepted(PwmSetting::Period, period, period) &&
                        PwmSettingAccepted(PwmSetting::Saturation, saturation, period) &&
                        PwmSettingAccepted(PwmSetting::Amplitude, amplitude, period)))
        return;
    CheckExactlyOneInputRule(*this);
}

void PwmModulator::Reset() {
    // A time before the run lets a first-kind shaper sample at once: with a clock of 0.5, t = 0
    // gives 0 periods against -2.
    lastSampleTime = -1.0;
    sample = 0.0;
    lastSwitchTime = 0.0;
    output = 0.0;
}

void PwmModulator::Tick() {
    const double t = modelTime;
    // 1. The input sample.
    TakeShaperSample(FirstInput(*this), kind, t, shaperClock, sample, lastSampleTime);
    if (polarity == 0 && sample < 0.0) sample = 0.0;

    // 2, 3. The comparison signal.
    const double periods = t / period;
    // At t = 2.25 with period 1, whole is 2 and phase 0.25.
    const double whole = std::trunc(periods);
    const double phase = periods - whole;
    double r;
    // 0 falls from saturation, 1 rises to it, and the others alternate by period into a triangle.
    // With phase 0.25, saturation 4 and an even period, the four cases give 3, 1, 3 and 1.
    switch (reference) {
    case 0: r = (1.0 - phase) * saturation; break;
    case 1: r = phase * saturation; break;
    case 2: r = IsOdd(whole) ? phase * saturation : (1.0 - phase) * saturation; break;
    default: r = IsOdd(whole) ? (1.0 - phase) * saturation : phase * saturation; break;
    }
    // Doubling r and later comparing e with -saturation makes the reference sweep from -saturation
    // to +saturation. With saturation 4 and r = 1 doubled to 2, the output is positive for samples
    // above -2.
    if (polarity >= 2) r *= 2.0;

    // 4, 5. The output.
    const double e = polarity == 1 ? std::fabs(sample) - r : sample - r;
    switch (polarity) {
    case 0:
    // For polarity 1 the magnitude is compared and the sign put back afterwards: sample -3 against
    // r = 1 gives -amplitude.
    case 1: output = e > 0.0 ? (sample < 0.0 ? -amplitude : amplitude) : 0.0; break;
    case 2: output = e > -saturation ? amplitude : -amplitude; break;
    default:
        // Every change of sign passes through zero for longer than the pause.
        if (t - lastSwitchTime > zeroPause) {
            if (e > -saturation) {
                if (output < -kZeroLevel) {
                    output = 0.0;
                    lastSwitchTime = t;
                } else {
                    output = amplitude;
                }
            } else if (output > kZeroLevel) {
                output = 0.0;
                lastSwitchTime = t;
            } else {
                output = -amplitude;
            }
        }
        break;
    }
}

double PwmModulator::MaxStep() const {
    const double bound = StepBound(0.05 * period);
    // Half the pause is also a limit for polarity 3, the one mode that uses it, so that a step
    // does not leap over the rest at zero.
    return polarity == 3 ? std::min(bound, StepBound(0.5 * zeroPause)) : bound;
}

// The period matters for ZeroPause alone, which may be zero but not longer than one period. The
// lower limit on the other settings keeps Tick from dividing by a zero period, and NaN fails each
// comparison.
bool PwmSettingAccepted(PwmSetting setting, double value, double period) {
    if (setting == PwmSetting::ZeroPause) return value >= 0.0 && value <= period;
    return value >= kSmallestSetting;
}

void InstallPwmModulator() {
    InstallPartFactory(kPwmCode, []() -> std::unique_ptr<Part> { return std::make_unique<PwmModulator>(); });
    InstallOldCodeConversion(kOldUnipolarPwmCode, ConvertOldPwm);
    InstallOldCodeConversion(kOldBipolarPwmCode, ConvertOldPwm);
}

}  // namespace mivo

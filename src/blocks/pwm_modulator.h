// The pulse-width modulator (code 100): the sampled input compared with a sawtooth of the period gives
// pulses whose width is proportional to the input.
//
// Payload, 43 bytes, little-endian:
// | offset | size | field       |
// |--------|------|-------------|
// | 0      | 1    | polarity    |
// | 1      | 1    | kind        |
// | 2      | 1    | reference   |
// | 3      | 8    | period      |
// | 11     | 8    | saturation  |
// | 19     | 8    | amplitude   |
// | 27     | 8    | shaperClock |
// | 35     | 8    | zeroPause   |
#pragma once

#include "model/part.h"

namespace mivo {

class PwmModulator : public Block {
public:
    PwmModulator();

    // 0 unipolar, 1 bipolar, 2 unipolar with offset, 3 the same with a pause at zero.
    std::uint8_t polarity = 1;
    // 0 first kind (sampled on the shaper clock), 1 second kind (every step).
    std::uint8_t kind = 1;
    // Comparison signal: 0 pulses at the end of the period, 1 at the beginning, 2 and 3 alternating.
    std::uint8_t reference = 1;
    double period = 0.01;       // T
    double saturation = 1.0;    // U
    double amplitude = 1.0;     // A
    double shaperClock = 0.01;  // Tф
    double zeroPause = 0.001;   // P

    double sample = 0.0;
    double lastSampleTime = -1.0;
    double lastSwitchTime = 0.0;

    void Draw(const Rect& cell, Canvas& canvas) const override;
    void Save(ByteWriter& out) const override;
    void Load(ByteReader& in) override;
    // T, U or A below 1e-8 (or NaN): error 15; then exactly one input.
    void Check() override;
    void Reset() override;
    void Tick() override;
    // T / 20, with polarity 3 at most P / 2; a value that is not positive sets no bound.
    double MaxStep() const override;
};

// The settings the setup dialog checks, in its order.
enum class PwmSetting { Period, Saturation, Amplitude, ShaperClock, ZeroPause };

// Whether a run and the setup dialog accept `value` for `setting`: at least 1e-8, the pause at zero
// anywhere from 0 to the `period`. A NaN is refused.
bool PwmSettingAccepted(PwmSetting setting, double value, double period);

void InstallPwmModulator();

}  // namespace mivo

// The pulse-frequency modulator (code 101): one pulse of height h and length Tи for every quantum d of
// the input's integral, so the pulse rate is proportional to the input.
//
// Payload, 34 bytes, little-endian:
// | offset | size | field         |
// |--------|------|---------------|
// | 0      | 1    | kind          |
// | 1      | 1    | polarity      |
// | 2      | 8    | quantumWidth  |
// | 10     | 8    | quantumHeight |
// | 18     | 8    | pulseLength   |
// | 26     | 8    | shaperClock   |
#pragma once

#include "model/part.h"

namespace mivo {

class FimModulator : public Block {
public:
    FimModulator();

    // 0 first kind (sampled on the shaper clock), 1 second kind (every step).
    std::uint8_t kind = 1;
    // 0 unipolar (negative quanta emit nothing), 1 bipolar.
    std::uint8_t polarity = 1;
    double quantumWidth = 0.1;   // d
    double quantumHeight = 1.0;  // h
    double pulseLength = 0.1;    // Tи
    double shaperClock = 1.0;    // Tф

    double sample = 0.0;
    double lastSampleTime = -1.0;
    double integral = 0.0;  // q, the part of the input's integral not yet emitted
    double pulseEnd = 0.0;

    void Draw(const Rect& cell, Canvas& canvas) const override;
    void Save(ByteWriter& out) const override;
    void Load(ByteReader& in) override;
    // Tи, d or h below 1e-10, or Tф below 1e-8 (or NaN): error 15; then exactly one input.
    void Check() override;
    void Reset() override;
    void Tick() override;
    // Tи / 10; a value that is not positive sets no bound.
    double MaxStep() const override;
};

// What is left of `q` once every whole quantum `d` above `d` is taken away: a value in (0, d], as
// subtracting d while q > d would leave, in one operation. Needs q > d > 0; an
// infinite q leaves 0.
double RemainderAboveQuantum(double q, double d);

// The settings the setup dialog checks, in its order.
enum class FimSetting { QuantumWidth, QuantumHeight, PulseLength, ShaperClock };

// Whether a run and the setup dialog accept `value` for `setting`: d, h and Tи at least 1e-10, Tф at
// least 1e-8 (for either kind). A NaN is refused.
bool FimSettingAccepted(FimSetting setting, double value);

void InstallFimModulator();

}  // namespace mivo

// The time-driven sources: sawtooth (29), meander (30), harmonic (115) and uniform random (32) generators.
// Each reads its parameters at every step, so a parameter changed during a run takes effect at once.
#pragma once

#include "model/part.h"

namespace mivo {

// A triangle wave of period 2h between -A and A, rising while Trunc((t + t0) / h) is even.
class SawtoothGenerator : public ParamBlock {
public:
    SawtoothGenerator();

    void Draw(const Rect& cell, Canvas& canvas) const override;
    std::string GetParamName(int index) const override;
    void Check() override;
    // A phase beyond the 32-bit range raises the invalid-operation flag and leaves the output alone.
    void Tick() override;
    // A quarter of the half period.
    double MaxStep() const override;
};

// -A on [0, h), A on [h, 2h), and so on.
class MeanderGenerator : public ParamBlock {
public:
    MeanderGenerator();

    void Draw(const Rect& cell, Canvas& canvas) const override;
    std::string GetParamName(int index) const override;
    void Check() override;
    // As the sawtooth, a phase beyond the 32-bit range raises the invalid-operation flag.
    void Tick() override;
    double MaxStep() const override;
};

// A sin(2 pi (f t + phase / 360)), the phase in degrees.
class HarmonicGenerator : public ParamBlock {
public:
    HarmonicGenerator();

    void Draw(const Rect& cell, Canvas& canvas) const override;
    std::string GetParamName(int index) const override;
    void Check() override;
    void Tick() override;
    // Eighteen steps a period.
    double MaxStep() const override;
};

// a + r (b - a) with a fresh draw r of the program-wide generator at every step.
class UniformRandom : public ParamBlock {
public:
    UniformRandom();

    void Draw(const Rect& cell, Canvas& canvas) const override;
    std::string GetParamName(int index) const override;
    void Check() override;
    void Tick() override;
};

void InstallSignalGenerators();

}  // namespace mivo

// The time-driven sources: sawtooth (29), meander (30), harmonic (115) and uniform random (32) generators.
// Each reads its parameters at every step, so a parameter changed during a run takes effect at once.
#pragma once

#include "model/part.h"
#include "model/random.h"

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>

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

// The number of whole half periods in `q`, truncated towards zero to 32 bits. Outside that range (and for
// NaN) the conversion has no result: the invalid-operation flag is raised, which ends the run with its
// arithmetic-fault message.
inline std::optional<std::int32_t> WholeHalfPeriods(double q) {
    if (q > -2147483649.0 && q < 2147483648.0) return static_cast<std::int32_t>(q);
    std::feraiseexcept(FE_INVALID);
    return std::nullopt;
}

// One step of each generator at model time `time`; their ticks and the flat program both take them.
inline void StepSawtooth(SawtoothGenerator& generator, double time) {
    const double amplitude = generator.params[0], halfPeriod = generator.params[1], start = generator.params[2];
    const auto k = WholeHalfPeriods((time + start) / halfPeriod);
    if (!k) return;
    const double d = time - *k * halfPeriod + start;
    generator.output =
        *k % 2 != 0 ? amplitude - 2 * amplitude * d / halfPeriod : 2 * amplitude * d / halfPeriod - amplitude;
}

inline void StepMeander(MeanderGenerator& generator, double time) {
    const auto k = WholeHalfPeriods(time / generator.params[1]);
    if (!k) return;
    generator.output = *k % 2 != 0 ? generator.params[0] : -generator.params[0];
}

inline void StepHarmonic(HarmonicGenerator& generator, double time) {
    const auto& p = generator.params;
    generator.output = p[0] * std::sin(2 * std::numbers::pi * (p[1] * time + p[2] / 360));
}

// Draws the next number of the program-wide generator, so the order of the steps is the order of draws.
inline void StepUniformRandom(UniformRandom& generator) {
    generator.output = generator.params[0] + RandomReal() * (generator.params[1] - generator.params[0]);
}

void InstallSignalGenerators();

}  // namespace mivo

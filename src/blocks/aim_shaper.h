// The pulse-amplitude modulator with shaper (code 13): the input sampled once a period and held for the
// period divided by the duty ratio, zero for the rest of the period.
#pragma once

#include "model/part.h"

namespace mivo {

class AimShaper : public ParamBlock {
public:
    AimShaper();

    // Time since the last sample; a period or more takes the next one.
    double phase = 0.0;

    void Draw(const Rect& cell, Canvas& canvas) const override;
    std::string GetParamName(int index) const override;
    // T below 1e-9 or Q below 1 (or NaN): error 15; then at most one input.
    void Check() override;
    void Reset() override;
    // Samples at t = 0, T, 2T, ... and holds the sample while less than T / Q has passed since it.
    void Tick() override;
    // T x Q / 2; no bound when that is not positive.
    double MaxStep() const override;
};

void InstallAimShaper();

}  // namespace mivo

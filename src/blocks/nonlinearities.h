// The static nonlinearities: dead zone (code 20), limit (21), dead zone with limit (22), quantizer (27)
// and backlash (28). Thresholds are read at every tick.
#pragma once

#include "model/part.h"

namespace mivo {

// A class 2 parameter block with one input and no transfer of its own.
class NonlinearBlock : public ParamBlock {
protected:
    NonlinearBlock(std::uint8_t isStepped, std::uint16_t count);
    // The input of this step, 0 when no side is connected.
    double Input() const;
};

class DeadZone : public NonlinearBlock {
public:
    DeadZone();
    void Draw(const Rect& cell, Canvas& canvas) const override;
    std::string GetParamName(int index) const override;
    // d < 0 raises error 15.
    void Check() override;
    void Tick() override;
};

class Limit : public NonlinearBlock {
public:
    Limit();
    void Draw(const Rect& cell, Canvas& canvas) const override;
    std::string GetParamName(int index) const override;
    // An upper limit below the lower raises error 15.
    void Check() override;
    void Tick() override;
};

class DeadZoneLimit : public NonlinearBlock {
public:
    DeadZoneLimit();
    void Draw(const Rect& cell, Canvas& canvas) const override;
    std::string GetParamName(int index) const override;
    void Check() override;
    // The dead zone first, then the limit on its result.
    void Tick() override;
};

class Quantizer : public NonlinearBlock {
public:
    Quantizer();
    void Draw(const Rect& cell, Canvas& canvas) const override;
    std::string GetParamName(int index) const override;
    // A step below 1e-20 raises error 15.
    void Check() override;
    // The nearest multiple of the step, ties to the even multiple. A quotient beyond the 32-bit range (or
    // NaN) raises an invalid operation, which ends the run, and leaves the output as it was.
    void Tick() override;
};

class Backlash : public NonlinearBlock {
public:
    Backlash();
    void Draw(const Rect& cell, Canvas& canvas) const override;
    std::string GetParamName(int index) const override;
    // A half width below 1e-20 raises error 15.
    void Check() override;
    // The output moves only when the input pulls it by more than the half width; it is its own state.
    void Tick() override;
};

// y for input x of a dead zone of half width d.
inline double DeadZoneOf(double x, double d) {
    if (x > d) return x - d;
    if (x < -d) return x + d;
    return 0.0;
}

// x limited to [lower, upper].
inline double LimitOf(double x, double upper, double lower) {
    if (x > upper) return upper;
    if (x < lower) return lower;
    return x;
}

// The steps for input x, shared by the ticks and the flat program; the thresholds are read at every step.
inline void StepDeadZone(DeadZone& block, double x) { block.output = DeadZoneOf(x, block.params[0]); }
inline void StepLimit(Limit& block, double x) { block.output = LimitOf(x, block.params[0], block.params[1]); }
inline void StepDeadZoneLimit(DeadZoneLimit& block, double x) {
    block.output = LimitOf(DeadZoneOf(x, block.params[0]), block.params[1], block.params[2]);
}
void StepQuantizer(Quantizer& block, double x);
inline void StepBacklash(Backlash& block, double x) {
    const double halfWidth = block.params[0];
    if (x > block.output + halfWidth) block.output = x - halfWidth;
    else if (x < block.output - halfWidth) block.output = x + halfWidth;
}

void InstallNonlinearities();

}  // namespace mivo

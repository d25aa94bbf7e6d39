// The incremental speed sensor (code 39): counts marks, K a second for an input of 1, and at each mark
// shows the mean input over the time the mark took.
#pragma once

#include "analysis/transfer_source.h"
#include "model/part.h"

#include <cmath>

namespace mivo {

class SpeedSensor : public ParamBlock, public TransferSource {
public:
    SpeedSensor();

    double marks = 0.0;         // counted since the last mark
    double countingTime = 0.0;  // seconds since the last mark

    void Draw(const Rect& cell, Canvas& canvas) const override;
    std::string GetParamName(int index) const override;
    void Check() override;
    void Reset() override;
    // Between marks, and without an input, the output keeps its value.
    void Tick() override;
    // The frequency analyses see the counter it is: W = K / s.
    RationalFunction GetTransfer(int side) const override;
};

// One step on input `x` over the step `dt`; the tick, given an input, and the flat program both take it.
inline void StepSpeedSensor(SpeedSensor& sensor, double x, double dt) {
    const double marksPerSecond = sensor.params[0];
    sensor.marks += marksPerSecond * x * dt;
    sensor.countingTime += dt;
    // More than one mark needs a non-zero K, so the division is safe.
    if (std::abs(sensor.marks) > 1) {
        sensor.output = sensor.marks / sensor.countingTime / marksPerSecond;
        sensor.marks = 0.0;
        sensor.countingTime = 0.0;
    }
}

void InstallSpeedSensor();

}  // namespace mivo

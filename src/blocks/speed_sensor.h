// The incremental speed sensor (code 39): counts marks, K a second for an input of 1, and at each mark
// shows the mean input over the time the mark took.
#pragma once

#include "analysis/transfer_source.h"
#include "model/part.h"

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

void InstallSpeedSensor();

}  // namespace mivo

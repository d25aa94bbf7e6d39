// The unit pulse (code 33): A from t1 to t2, both ends included, 0 elsewhere.
#pragma once

#include "model/part.h"

namespace mivo {

class UnitPulse : public ParamBlock {
public:
    UnitPulse();

    void Draw(const Rect& cell, Canvas& canvas) const override;
    std::string GetParamName(int index) const override;
    // t1 = t2 is accepted: the pulse is seen only at a step whose time is exactly t1.
    void Check() override;
    void Tick() override;
    // A fifth of the pulse; a pulse of no length sets no bound.
    double MaxStep() const override;
};

// One step at model time `time`; the tick and the flat program both take it.
inline void StepUnitPulse(UnitPulse& pulse, double time) {
    const auto& p = pulse.params;
    pulse.output = p[0] <= time && time <= p[1] ? p[2] : 0.0;
}

void InstallUnitPulse();

}  // namespace mivo

// The structure switches: the switch-on block (35) passes its signal while the control is above the
// threshold, the switch-off block (36) while it is not. The signal comes in on the left, the control at
// the bottom.
#pragma once

#include "model/part.h"

namespace mivo {

class StructureSwitch : public ParamBlock {
public:
    // `passesAbove`: the switch-on block passes when the control exceeds the threshold, the switch-off
    // block when it does not.
    explicit StructureSwitch(bool passesAbove);

    void Draw(const Rect& cell, Canvas& canvas) const override;
    std::string GetParamName(int index) const override;
    // Inputs only on the left and at the bottom, else error 20.
    void Check() override;
    // Decides anew at every step: the signal and its stepped flag when passing, else 0 and stepped.
    // A missing control or signal input blocks.
    void Tick() override;

private:
    bool passesAbove_;
};

class StructureSwitchOn final : public StructureSwitch {
public:
    StructureSwitchOn() : StructureSwitch(true) {}
};

class StructureSwitchOff final : public StructureSwitch {
public:
    StructureSwitchOff() : StructureSwitch(false) {}
};

void InstallStructureSwitches();

}  // namespace mivo

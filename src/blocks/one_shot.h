// The waiting multivibrator (one-shot, code 81): an input above the threshold starts a pulse of the one
// level that lasts the pulse time; otherwise the output is the zero level.
#pragma once

#include "model/part.h"

namespace mivo {

class OneShot : public ParamBlock {
public:
    OneShot();

    // Time left of the pulse under way; at or below 0 no pulse runs.
    double remaining = 0.0;

    void Draw(const Rect& cell, Canvas& canvas) const override;
    std::string GetParamName(int index) const override;
    void Check() override;
    void Reset() override;
    // The pulse starts one step after the input has passed the threshold; while it runs the input is
    // ignored. Without an input the output keeps its value.
    void Tick() override;
    // A tenth of the pulse time; a pulse time of 0 or below sets no bound.
    double MaxStep() const override;
};

void InstallOneShot();

}  // namespace mivo

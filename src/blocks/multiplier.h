// The multiplier (code 34): the product of every connected input.
#pragma once

#include "model/part.h"

namespace mivo {

class Multiplier : public ParamBlock {
public:
    void Draw(const Rect& cell, Canvas& canvas) const override;
    // Without any input the output is 0, not the empty product 1. Stepped when every input is.
    void Tick() override;
};

void InstallMultiplier();

}  // namespace mivo

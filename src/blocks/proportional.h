// The proportional link (code 6): output = K x input.
#pragma once

#include "analysis/transfer_source.h"
#include "model/part.h"

namespace mivo {

class Proportional : public ParamBlock, public TransferSource {
public:
    Proportional();

    void Draw(const Rect& cell, Canvas& canvas) const override;
    std::string GetParamName(int index) const override;
    void Check() override;
    // Reads K at every step; the output is stepped when its input is.
    void Tick() override;
    // W = K.
    RationalFunction GetTransfer(int side) const override;
};

void InstallProportional();

}  // namespace mivo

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

// One step of a proportional link whose input carries `x` and `inputStepped`; its tick and the flat program
// both take it. Returns the link's new `stepped`, which the flat program keeps at hand for the next block.
inline std::uint8_t StepProportional(Block& link, double x, std::uint8_t inputStepped, double gain) {
    link.output = x * gain;
    link.stepped = inputStepped;
    return inputStepped;
}

void InstallProportional();

}  // namespace mivo

// The constant generator (code 0): a source whose output is its parameter K from the start of a run.
#pragma once

#include "model/part.h"

namespace mivo {

class ConstantGenerator : public ParamBlock {
public:
    ConstantGenerator();

    void Draw(const Rect& cell, Canvas& canvas) const override;
    std::string GetParamName(int index) const override;
    void Check() override;
    // The output takes K here and keeps it for the whole run: a K changed during the run is seen by
    // the next run only.
    void Reset() override;
};

void InstallConstantGenerator();

}  // namespace mivo

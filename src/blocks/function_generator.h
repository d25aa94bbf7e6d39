// The functional generator (code 51): replays the point table of a user nonlinearity as a function of
// time, periodically from its smallest x to its largest.
#pragma once

#include "blocks/user_nonlinearity.h"

namespace mivo {

class FunctionGenerator : public UserNonlinearity {
public:
    FunctionGenerator();

    double tmin = 0.0;       // where the replay starts
    double tmax = 0.0;       // where it turns back to tmin
    double localTime = 0.0;  // the table's x for the next step

    void Draw(const Rect& cell, Canvas& canvas) const override;
    void Check() override;
    // Fixes the replayed span for the run; the output is left as it is until the first step.
    void Reset() override;
    // The table at the local time, which then advances by the step and turns back past tmax.
    void Tick() override;
    // A tenth of the smallest spacing of neighbouring points, each taken as at least 1e-4.
    double MaxStep() const override;
};

void InstallFunctionGenerator();

}  // namespace mivo

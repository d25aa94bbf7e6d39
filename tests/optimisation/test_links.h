// The loop the optimisation tests tune: the library's trapezoid integrator and Euler first-order lags,
// whose schemes the fixture script computes exactly.
#pragma once

#include "model/part.h"
#include "model/schema.h"

#include <memory>

namespace mivo::testing {

inline constexpr TypeCode kTestIntegratorCode = 7;
inline constexpr TypeCode kTestLagCode = 10;

// Installs the block library.
void InstallTestLinks();

// Ki/s into 1/(s+1) twice, in unity feedback under a unit step reference; error point A (index 0) is the
// summator's output. The integrator is at (4, 0), its gain parameter 0.
//   0 lR 2 lR 7 lR 10 lR 10 lB
//   . .  rT rL rL rL rL rL rL tL
std::unique_ptr<Schema> IntegralLoop(double ki, double step);
inline constexpr int kIntegratorCol = 4;

// The value of the integrator's gain.
double& IntegratorGain(Schema& loop);

}  // namespace mivo::testing

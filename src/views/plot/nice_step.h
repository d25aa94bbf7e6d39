// The grid step of a plot axis: a round fraction of the range shown.
#pragma once

namespace mivo {

// 5e-11 below a range of 1e-10; otherwise a fifth of the largest of 7.5, 5, 2.5, 1.25, 1 (times the
// range's decade) that the range reaches. 0 for a range that is not a number.
double NiceStep(double range);

}  // namespace mivo

// The grid step of a plot axis: a round fraction of the range shown.
#pragma once

#include <vector>

namespace mivo {

// 5e-11 below a range of 1e-10; otherwise a fifth of the largest of 7.5, 5, 2.5, 1.25, 1 (times the
// range's decade) that the range reaches. 0 for a range that is not a number.
double NiceStep(double range);

// The grid lines of an axis showing lo..hi: k * NiceStep(hi - lo) from k = Trunc(lo / step) - `before`
// while the value stays at most hi. A range that is not finite gives no lines, and no more than
// kMaxGridLines are ever given, so an enormous field cannot hang the drawing.
inline constexpr int kMaxGridLines = 1000;
std::vector<double> GridValues(double lo, double hi, int before = 0);

}  // namespace mivo

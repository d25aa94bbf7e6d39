// The grid step of a plot axis.
#include "widgets/plot/nice_step.h"

#include <array>
#include <cmath>

namespace mivo {

// Chooses grid steps for a plot axis and lists the line positions they give. GridValues takes its
// step from NiceStep for the width of the range: a width of 10 gives 2.
double NiceStep(double range) {
    if (!(range >= 1e-10)) return std::isnan(range) ? 0.0 : 5e-11;
    if (!std::isfinite(range)) return 0.0;
    const double decade = std::pow(10.0, std::floor(std::log10(range)));
    const double mantissa = range / decade;
    for (double d : std::array{7.5, 5.0, 2.5, 1.25, 1.0})
        if (mantissa > d - 0.001) return decade * d * 0.2;
    return 0.0;
}

std::vector<double> GridValues(double lo, double hi, int before) {
    std::vector<double> values;
    const double step = NiceStep(hi - lo);
    if (!(step > 0.0) || !std::isfinite(lo) || !std::isfinite(hi)) return values;
    const double first = std::trunc(lo / step) - before;
    for (int k = 0; k < kMaxGridLines; ++k) {
        // Each value is multiplied out from its index, not summed step by step, so rounding errors
        // do not build up.
        const double v = (first + k) * step;
        if (v > hi) break;
        values.push_back(v);
    }
    return values;
}

}  // namespace mivo

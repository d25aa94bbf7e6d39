// The grid step of a plot axis.
#include "views/plot/nice_step.h"

#include <array>
#include <cmath>

namespace mivo {

// Picks a grid step by comparing the range's mantissa with fixed levels: for 60 the mantissa 6
// reaches 5, giving 10 * 5 * 0.2 = 10.
double NiceStep(double range) {
    // The negated test also catches NaN, which fails every comparison.
    if (!(range >= 1e-10)) return std::isnan(range) ? 0.0 : 5e-11;
    if (!std::isfinite(range)) return 0.0;
    const double decade = std::pow(10.0, std::floor(std::log10(range)));
    const double mantissa = range / decade;
    for (double d : std::array{7.5, 5.0, 2.5, 1.25, 1.0})
        if (mantissa > d - 0.001) return decade * d * 0.2;
    return 0.0;
}

}  // namespace mivo

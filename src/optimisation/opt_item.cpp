// Search coordinates and the test of a search range.
#include "optimisation/opt_item.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace mivo {

double ToSearch(const OptItem& item, double x) {
    if (item.rangeType == kLinearRange) return x;
    return x > 0.0 ? std::log(x) : std::log(1e-30);
}

double FromSearch(const OptItem& item, double u) {
    if (item.rangeType == kLinearRange) return u;
    // A step past the top of a range near the largest double must not make the parameter infinite.
    return std::min(std::exp(u), std::numeric_limits<double>::max());
}

std::string CheckRange(unsigned char rangeType, double lower, double upper) {
    if (rangeType != kLinearRange && rangeType != kLogRange) return "Недопустимый тип диапазона параметра!";
    if (!std::isfinite(lower) || !std::isfinite(upper) || !(lower < upper) || !std::isfinite(upper - lower))
        return "Недопустимое значение параметра!";
    if (rangeType == kLogRange && !(lower > 0.0))
        return "Для логарифмического диапазона обе границы должны быть больше нуля!";
    return {};
}

}  // namespace mivo

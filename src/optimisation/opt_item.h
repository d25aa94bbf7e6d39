// One optimised parameter: the value it tunes, its search range and the coordinate the searches move.
#pragma once

#include <string>

namespace mivo {

enum RangeType : unsigned char {
    kLinearRange = 0,  // any real value, searched on a linear scale
    kLogRange = 1,     // a positive value, searched on a logarithmic scale
};

struct OptItem {
    unsigned char rangeType = kLogRange;
    double* target = nullptr;  // a block parameter or a network weight
    double lower = 0.01;
    double upper = 100.0;
};

// The search coordinate of value `x`: x itself, or ln x on a logarithmic range (ln 1e-30 for x <= 0).
double ToSearch(const OptItem& item, double x);
// The value at coordinate `u`; on a logarithmic range exp u, kept finite.
double FromSearch(const OptItem& item, double u);

// The coordinate of the target's current value, and setting the target to a coordinate.
inline double Coordinate(const OptItem& item) { return ToSearch(item, *item.target); }
inline void SetCoordinate(const OptItem& item, double u) { *item.target = FromSearch(item, u); }

// Why a range cannot be searched, or empty when it can: the bounds must be finite numbers with
// lower < upper and a finite width, and both positive on a logarithmic range.
std::string CheckRange(unsigned char rangeType, double lower, double upper);

}  // namespace mivo

// The zero-pole form of a transfer function: gain, phase offset, zeros and poles.
#pragma once

#include <optional>
#include <vector>

#include "analysis/rational_function.h"
#include "analysis/root_finder.h"

namespace mivo {

struct ZeroPoleForm {
    Real gain = 0.0L;         // K: leading numerator coefficient / leading denominator coefficient
    Real phaseOffset = 0.0L;  // added to every phase, radians
    std::vector<Root> zeros;  // one per degree of the numerator
    std::vector<Root> poles;  // one per degree of the denominator
};

// The roots of both polynomials and the gain; empty on a math fault (error code 18).
std::optional<ZeroPoleForm> ToZeroPoleForm(const RationalFunction& w);

}  // namespace mivo

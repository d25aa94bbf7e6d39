// Conversion of a rational function to its zero-pole form.
#include "analysis/zero_pole_form.h"

#include <cmath>

namespace mivo {

std::optional<ZeroPoleForm> ToZeroPoleForm(const RationalFunction& w) {
    auto zeros = FindRoots(w.numerator);
    auto poles = FindRoots(w.denominator);
    if (!zeros || !poles) return std::nullopt;
    const Real gain = w.numerator.coefficients.back() / w.denominator.coefficients.back();
    if (!std::isfinite(gain)) return std::nullopt;
    return ZeroPoleForm{gain, 0.0L, std::move(*zeros), std::move(*poles)};
}

}  // namespace mivo

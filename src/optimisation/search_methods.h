// The three searches over the parameters of a table: a uniform probe (grid passes with shrinking ranges),
// coordinate descent and gradient descent. Each moves the targets in place.
#pragma once

#include "optimisation/criterion.h"
#include "optimisation/opt_item.h"
#include "optimisation/optimisation_settings.h"

#include <algorithm>
#include <optional>
#include <span>
#include <vector>

namespace mivo {

struct SearchOutcome {
    bool cancelled = false;
    // Per entry, in search coordinates: the grid spacing of the last pass (probe), of the last
    // one-dimensional search (coordinate descent) or the last step size (gradient descent).
    std::vector<double> spacing;
    // The criterion at the point the search leaves, when one of its own evaluations measured it there.
    std::optional<double> criterion;
};

// `networkMode`: the descents stop as soon as a pass or an iteration is below its epsilon.
SearchOutcome UniformProbe(std::span<const OptItem> items, const OptimisationSettings& settings, Criterion& criterion);
SearchOutcome CoordinateDescent(std::span<const OptItem> items, const OptimisationSettings& settings,
                                Criterion& criterion, bool networkMode);
SearchOutcome GradientDescent(std::span<const OptItem> items, const OptimisationSettings& settings,
                              Criterion& criterion, bool networkMode);

// The search range [A, B] of an entry in search coordinates.
inline double RangeStart(const OptItem& item) { return ToSearch(item, item.lower); }
inline double RangeEnd(const OptItem& item) { return ToSearch(item, item.upper); }

// Sets the entry to coordinate `u` held in its search range. The value is held in [lower, upper] as well:
// exp(ln upper) may round above upper.
inline void SetCoordinateInRange(const OptItem& item, double u) {
    *item.target =
        std::clamp(FromSearch(item, std::clamp(u, RangeStart(item), RangeEnd(item))), item.lower, item.upper);
}

}  // namespace mivo

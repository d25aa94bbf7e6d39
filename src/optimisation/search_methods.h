// The three searches over the parameters of a table: a uniform probe (grid passes with shrinking ranges),
// coordinate descent and gradient descent. Each moves the targets in place.
#pragma once

#include "optimisation/criterion.h"
#include "optimisation/opt_item.h"
#include "optimisation/optimisation_settings.h"

#include <span>
#include <vector>

namespace mivo {

struct SearchOutcome {
    bool cancelled = false;
    // Per entry, in search coordinates: the grid spacing of the last pass (probe), of the last
    // one-dimensional search (coordinate descent) or the last step size (gradient descent).
    std::vector<double> spacing;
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

}  // namespace mivo

// Gradient descent: a forward-difference gradient in search coordinates, a step of a fixed fraction of
// each range along the descent direction, halved whenever the criterion grows.
#include "optimisation/search_methods.h"

#include <algorithm>
#include <cmath>

namespace mivo {

SearchOutcome GradientDescent(std::span<const OptItem> items, const OptimisationSettings& settings,
                              Criterion& criterion, bool networkMode) {
    constexpr double kDifference = 0.001;
    const double eps = settings.GradDownEps;
    const std::size_t n = items.size();
    SearchOutcome outcome;
    std::vector<double> d(n);

    double previous = 3e30;
    int stagnant = 0;
    double sigma = settings.GradDownVolum * 0.01;
    auto spacing = [&] {
        outcome.spacing.resize(n);
        for (std::size_t k = 0; k < n; ++k) outcome.spacing[k] = sigma * (RangeEnd(items[k]) - RangeStart(items[k]));
    };

    for (int iteration = 0; iteration < settings.GradDownIters; ++iteration) {
        const double J = criterion.Evaluate();
        if (criterion.Cancelled()) break;
        outcome.criterion = J;  // the value where the parameters stand until the step below
        if (J > previous) sigma *= 0.5;
        if (networkMode) {
            if (J < eps) break;
        } else if (std::fabs(previous - J) < eps) {
            if (++stagnant > 20) break;
        } else {
            stagnant = 0;
        }
        previous = J;

        for (std::size_t k = 0; k < n; ++k) {
            const double x = *items[k].target;
            SetCoordinate(items[k], Coordinate(items[k]) + kDifference);
            d[k] = (J - criterion.Evaluate()) / kDifference;
            *items[k].target = x;  // the value itself, not its image through the coordinate
            if (criterion.Cancelled()) {
                outcome.cancelled = true;
                spacing();
                return outcome;
            }
        }

        double norm = 0.0;
        for (double dk : d) norm += dk * dk;
        norm = std::max(std::sqrt(norm), 1e-12);
        for (std::size_t k = 0; k < n; ++k) {
            const double range = RangeEnd(items[k]) - RangeStart(items[k]);
            SetCoordinateInRange(items[k], Coordinate(items[k]) + d[k] / norm * sigma * range);
        }
        outcome.criterion.reset();
    }
    outcome.cancelled = criterion.Cancelled();
    spacing();
    return outcome;
}

}  // namespace mivo

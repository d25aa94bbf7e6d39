// Coordinate descent: each pass searches every coordinate in turn on a grid of N points, refining the
// interval to one spacing either side of its best point, and stops when the passes stagnate.
#include "optimisation/search_methods.h"

#include <algorithm>
#include <cmath>

namespace mivo {

SearchOutcome CoordinateDescent(std::span<const OptItem> items, const OptimisationSettings& settings,
                                Criterion& criterion, bool networkMode) {
    const int N = settings.SpeedDown;
    const double eps = settings.SpeedDownEps;
    SearchOutcome outcome;
    outcome.spacing.assign(items.size(), 0.0);

    double previous = 3e30;
    int stagnant = 0;
    double passValue = 2e30;  // the best of the last one-dimensional search of the pass
    for (int pass = 0; pass < settings.SpeedDownIters; ++pass) {
        for (std::size_t k = 0; k < items.size(); ++k) {
            const OptItem& item = items[k];
            const double A = RangeStart(item), B = RangeEnd(item);
            const double u0 = Coordinate(item);
            double a = A, b = B, uBest = u0;
            for (int refinement = 0; refinement < settings.SpeedDownSingleIters; ++refinement) {
                const double h = (b - a) / (N - 1);
                double best = 2e30;
                for (int m = 0; m < N; ++m) {
                    const double u = m == N - 1 ? b : a + m * h;
                    SetCoordinate(item, u);
                    const double J = criterion.Evaluate();
                    if (criterion.Cancelled()) {
                        SetCoordinate(item, (a + b) / 2);
                        outcome.cancelled = true;
                        return outcome;
                    }
                    if (J < best) {
                        best = J;
                        uBest = u;
                    }
                }
                outcome.spacing[k] = h;
                passValue = best;
                if (best > 1e29) {  // every point failed: keep where the coordinate started
                    uBest = u0;
                    break;
                }
                a = std::max(uBest - h, A);
                b = std::min(uBest + h, B);
            }
            SetCoordinate(item, uBest);
        }
        if (networkMode) {
            if (passValue < eps) break;
        } else if (std::fabs(previous - passValue) < eps) {
            if (++stagnant > 10) break;
        } else {
            stagnant = 0;
        }
        previous = passValue;
    }
    // The last search of a pass ends at its best point, with every other coordinate as it stays.
    if (passValue <= 1e29) outcome.criterion = passValue;
    return outcome;
}

}  // namespace mivo

// The uniform probe: passes over a grid of N points per coordinate, each pass shrinking every range to
// one spacing either side of the best point of the pass before.
#include "optimisation/search_methods.h"

#include <algorithm>

namespace mivo {
namespace {

// Grid point m of [a, b]; the last is b itself, so no rounding of the spacing moves it.
double GridPoint(double a, double b, double h, int m, int pointCount) { return m == pointCount - 1 ? b : a + m * h; }

}  // namespace

SearchOutcome UniformProbe(std::span<const OptItem> items, const OptimisationSettings& settings, Criterion& criterion) {
    const int N = settings.ZondCount;
    const std::size_t n = items.size();
    std::vector<double> a(n), b(n), h(n), best(n);
    for (std::size_t k = 0; k < n; ++k) {
        a[k] = RangeStart(items[k]);
        b[k] = RangeEnd(items[k]);
    }
    constexpr double kNoValue = 1e40;  // even a failed evaluation improves on it: a pass ends at an evaluated point
    double bestValue = kNoValue;
    auto setBest = [&](bool cancelled) {
        for (std::size_t k = 0; k < n; ++k) SetCoordinate(items[k], best[k]);
        SearchOutcome outcome{cancelled, h, std::nullopt};
        if (bestValue < kNoValue) outcome.criterion = bestValue;
        return outcome;
    };

    for (int pass = 0; pass < settings.ZondIterCount; ++pass) {
        bestValue = kNoValue;
        // The walk counts grid indexes like an odometer whose first entry turns fastest. Counting indexes
        // rather than stepping the coordinate read back from the parameter makes a pass exactly N^n
        // points, even where a spacing is zero or lost in the rounding of its coordinate.
        std::vector<int> m(n, 0);
        for (std::size_t k = 0; k < n; ++k) {
            h[k] = (b[k] - a[k]) / (N - 1);
            SetCoordinate(items[k], a[k]);
            best[k] = a[k];
        }
        for (;;) {
            const double J = criterion.Evaluate();
            if (criterion.Cancelled()) return setBest(true);
            if (J < bestValue) {
                bestValue = J;
                for (std::size_t k = 0; k < n; ++k) best[k] = GridPoint(a[k], b[k], h[k], m[k], N);
            }
            std::size_t k = 0;
            for (; k < n; ++k) {
                if (++m[k] < N) {
                    SetCoordinate(items[k], GridPoint(a[k], b[k], h[k], m[k], N));
                    break;
                }
                m[k] = 0;
                SetCoordinate(items[k], a[k]);
            }
            if (k == n) break;
        }
        for (std::size_t k = 0; k < n; ++k) {
            a[k] = std::max(a[k], best[k] - h[k]);
            b[k] = std::min(b[k], best[k] + h[k]);
        }
    }
    return setBest(false);
}

}  // namespace mivo

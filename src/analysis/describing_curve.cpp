// ComputeDescribingCurve: amplitudes in steps of 1.2, analytic or numerical.
#include "analysis/describing_curve.h"

#include <cmath>
#include <optional>

#include "analysis/chain_runner.h"
#include "analysis/describing_function.h"

namespace mivo {

// Samples -1/N(A) at amplitudes growing geometrically from the start of the part's range, taking
// each value from the runner or the closed form, and skips amplitudes without a usable point.
std::vector<CurvePoint> ComputeDescribingCurve(const EquivalentNonlinearity& part, ChainRunner* runner,
                                               double stepDegrees, const Progress& progress) {
    std::vector<CurvePoint> points;
    const bool numerical = part.type == kIrreducible;
    if (numerical ? runner == nullptr : !(part.type >= kDeadZoneType && part.type <= kBacklashType)) return points;
    const AmplitudeRange range = DescribingAmplitudeRange(part);
    if (!(range.start > 0.0) || !std::isfinite(range.end) || !(range.end > range.start)) return points;
    // Serves only the percentage: a range of 0.001 to 1 gives ceil(37.9) = 38 steps, so the first
    // report, after 10, says 26.
    const double total =
        std::min<double>(kMaxCurveAmplitudes, std::ceil(std::log(range.end / range.start) / std::log(1.2)));
    for (int i = 0; i < kMaxCurveAmplitudes; ++i) {
        // Taking the power afresh keeps rounding errors from piling up over the steps.
        const double a = range.start * std::pow(1.2, i);
        if (!(a < range.end)) break;
        const std::optional<std::complex<double>> z =
            numerical ? runner->DescribingFunction(a, stepDegrees) : InverseDescribingFunction(part, a);
        // NaN fails these comparisons too and is dropped.
        if (z && std::fabs(z->real()) < 1000.0 && std::fabs(z->imag()) < 1000.0)
            points.push_back({z->real(), z->imag(), a});
        if (progress && (i + 1) % 10 == 0 && !progress(static_cast<int>(100.0 * (i + 1) / std::max(total, 1.0)))) break;
    }
    return points;
}

}  // namespace mivo

// Limits of the optimisation settings and the evaluation count of a run.
#include "optimisation/optimisation_settings.h"

#include <cmath>

namespace mivo {
namespace {

bool Within(int value, int low, int high) { return value >= low && value <= high; }
// The finite test is there for infinity, which would pass the comparison; NaN fails either way.
bool AtLeast(double value, double low) { return std::isfinite(value) && value >= low; }

}  // namespace

std::string CheckSettings(const OptimisationSettings& s) {
    const std::string bad = "Недопустимое значение параметра!";
    if (!Within(s.criterion, 0, 2) || !Within(s.method, 0, 2)) return bad;
    for (int w : s.weights1)
        if (!Within(w, 1, 100)) return bad;
    for (int w : s.weights2)
        if (!Within(w, 1, 100)) return bad;
    // Only the selected method's fields are tested, so a bad probe count does not stop a descent.
    // The weights above are tested whatever the criterion.
    switch (s.method) {
    case kUniformProbe:
        if (!Within(s.ZondCount, 3, 1000) || !Within(s.ZondIterCount, 1, 100)) return bad;
        break;
    case kCoordinateDescent:
        if (!Within(s.SpeedDown, 4, 10000) || !Within(s.SpeedDownIters, 3, 10000) ||
            !Within(s.SpeedDownSingleIters, 2, 1000) || !AtLeast(s.SpeedDownEps, 1e-10))
            return bad;
        break;
    case kGradientDescent:
        if (!Within(s.GradDownIters, 10, 100000) || !AtLeast(s.GradDownVolum, 1e-5) || s.GradDownVolum > 95.0 ||
            !AtLeast(s.GradDownEps, 1e-10))
            return bad;
        break;
    }
    return {};
}

double EstimateEvaluations(const OptimisationSettings& s, int n) {
    switch (s.method) {
    // With 5 points, 3 passes and n = 2 this gives 25 * 3 = 75.
    case kUniformProbe: return std::pow(static_cast<double>(s.ZondCount), n) * s.ZondIterCount;
    // The cast comes first so that the whole product is a double: the largest accepted counts
    // multiply to 1e11, beyond an int.
    case kCoordinateDescent: return static_cast<double>(s.SpeedDown) * s.SpeedDownIters * s.SpeedDownSingleIters * n;
    // Each iteration counts n + 1 evaluations, so 3 parameters and 1000 iterations give 4000.
    default: return (static_cast<double>(n) + 1.0) * s.GradDownIters;
    }
}

}  // namespace mivo

// The settings of the criterion and of the three search methods, their limits and the size of a run.
#pragma once

#include <array>
#include <string>

namespace mivo {

enum CriterionKind : int {
    kSquaredError = 0,          // integral of e^2
    kWithFirstDerivative = 1,   // integral of (w_y |e| + w_dy |e'|)^2
    kWithSecondDerivative = 2,  // the same with a further term of the two previous errors
};

enum SearchMethod : int {
    kUniformProbe = 0,
    kCoordinateDescent = 1,
    kGradientDescent = 2,
};

struct OptimisationSettings {
    int criterion = kWithFirstDerivative;
    int method = kCoordinateDescent;
    int ZondCount = 5;                        // probe: grid points per coordinate
    int ZondIterCount = 3;                    // probe: grid passes
    int SpeedDown = 5;                        // coordinate descent: points of one one-dimensional search
    int SpeedDownIters = 50;                  // coordinate descent: largest number of passes
    int SpeedDownSingleIters = 4;             // coordinate descent: refinements of one one-dimensional search
    double SpeedDownEps = 1e-4;               // coordinate descent: epsilon of the stopping rule
    double GradDownVolum = 5.0;               // gradient descent: initial step, per cent of each range
    int GradDownIters = 1000;                 // gradient descent: largest number of iterations
    double GradDownEps = 1e-6;                // gradient descent: epsilon of the stopping rule
    std::array<int, 2> weights1 = {5, 5};     // w_y, w_dy of criterion 1
    std::array<int, 3> weights2 = {5, 5, 5};  // w_y, w_dy, w_d2y of criterion 2
};

// Why the settings cannot run, or empty: every value must lie within the limits the settings dialog
// enforces (the searches divide by the point counts less one and loop on the iteration counts).
std::string CheckSettings(const OptimisationSettings& settings);

// The largest number of criterion evaluations the selected method makes on `n` parameters; infinite
// when it exceeds a double (a probe of many parameters).
double EstimateEvaluations(const OptimisationSettings& settings, int n);

}  // namespace mivo

// Acceptance of the horizon, the step and the initial gradient step; the step chosen for a run.
#include "optimisation/run_rules.h"

#include "model/compiler.h"
#include "model/number_text.h"
#include "optimisation/optimisation_state.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace mivo {

namespace {
constexpr const char* kBadValue = "Недопустимое значение параметра!";
}

std::string CheckHorizon(double horizon) {
    return std::isfinite(horizon) && horizon >= kSmallestTime ? std::string() : kBadValue;
}

std::string CheckStep(double step, double horizon) {
    // A step equal to the horizon passes; a NaN horizon fails the last comparison.
    return std::isfinite(step) && step >= kSmallestTime && step <= horizon ? std::string() : kBadValue;
}

std::optional<double> ReadInitialStepText(std::string_view text) {
    std::string kept;
    for (char c : text)
        if ((c >= '0' && c <= '9') || c == '.') kept += c;
    const std::optional<double> percent = ReadNumber(kept);
    if (!percent || !(*percent >= 1e-5 && *percent <= 95.0)) return std::nullopt;
    return percent;
}

std::string InitialStepText(double percent) { return FormatNumber(percent) + "%"; }

double AutoOptimisationStep(const Schema& schema) {
    // The clamp keeps every index below inside the table, whatever the count holds.
    const std::size_t count = static_cast<std::size_t>(std::clamp(optItemCount, 0, kOptItemCapacity));
    std::vector<double> kept(count);
    for (std::size_t k = 0; k < count; ++k)
        if (optItems[k].target) {
            // A target listed twice saves its own value first and then the first entry's lower
            // bound. With value 7 and lower bounds 1 and 2, `kept` is 7, 1, and the backward pass
            // writes 1 and then 7.
            kept[k] = *optItems[k].target;
            *optItems[k].target = optItems[k].lower;
        }
    const double step = SmallestMaxStep(schema);
    for (std::size_t k = count; k-- > 0;)  // backwards, so a target listed twice gets its own value back
        if (optItems[k].target) *optItems[k].target = kept[k];
    return step;
}

}  // namespace mivo

// The gauge and the remaining-time text, with the seconds held steady against small changes.
#include "optimisation/progress_estimate.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

namespace mivo {
namespace {

constexpr double kLongestShown = 1'000'000.0;

// The share done, as a whole number of `range` parts; 0 while nothing can be said.
int Share(double total, double done, int range) {
    if (!(total > 0.0) || !(done >= 0.0)) return 0;
    const double share = std::clamp(done / total, 0.0, 1.0);
    return static_cast<int>(std::nearbyint(share * range));
}

std::string TwoDigits(long long value) {
    const std::string digits = std::to_string(value);
    return digits.size() < 2 ? "0" + digits : digits;
}

}  // namespace

double SteadyMilliseconds() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

double RemainingSeconds(double total, double done, double elapsedMs) {
    if (!(elapsedMs > 0.0) || !(done > 0.0) || std::isnan(total)) return std::numeric_limits<double>::quiet_NaN();
    // elapsed * (total / done) rather than (elapsed * total) / done: the same estimate, and a large
    // total cannot overflow the product. Rounded up to the next second, as the clock ticks in milliseconds.
    const double ms = elapsedMs * (total / done) - elapsedMs + 999.0;
    if (std::isnan(ms)) return ms;
    return std::max(std::trunc(ms * 0.001), 0.0);
}

void ProgressEstimate::BeginEvaluation() {
    computedThisEvaluation_ = false;
    remembered_ = 0.0;
}

void ProgressEstimate::Update(double total, double done, double elapsedMs) {
    gauge_ = Share(total, done, kGaugeRange);
    percent_ = Share(total, done, 100);
    const double r = RemainingSeconds(total, done, elapsedMs);
    if (std::isnan(r)) return;
    if (r > kLongestShown) {
        timeText_ = kTooLongRemainingTime;
        return;
    }
    // The estimate wanders by a second or two from call to call; the shown figures follow it only when
    // it grows or falls by more than two seconds. Minutes and seconds both come from the estimate shown,
    // so the text is always one time.
    if (!computedThisEvaluation_ || r > remembered_ || r < remembered_ - 2.0) {
        remembered_ = r;
        computedThisEvaluation_ = true;
    }
    const auto seconds = static_cast<long long>(remembered_);  // 0..1e6, checked above
    timeText_ = std::to_string(seconds / 60) + " мин " + TwoDigits(seconds % 60) + " сек";
}

}  // namespace mivo

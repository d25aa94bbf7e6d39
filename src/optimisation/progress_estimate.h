// What the progress display of a run shows: the gauge position and the estimated remaining time.
#pragma once

#include <functional>
#include <string>

namespace mivo {

// A millisecond clock; the steady clock in the program, a scripted one in tests.
using MillisecondClock = std::function<double()>;
double SteadyMilliseconds();

inline constexpr int kGaugeRange = 1000;
inline constexpr const char* kUnknownRemainingTime = "-- мин -- сек";
inline constexpr const char* kTooLongRemainingTime = "До вечера не управлюсь!";

// Whole seconds left when `done` of `total` simulated seconds took `elapsedMs`; NaN while nothing can be
// estimated (no time elapsed, nothing done, a total that is not a number). Never negative; infinite
// when the total is.
double RemainingSeconds(double total, double done, double elapsedMs);

class ProgressEstimate {
public:
    // Each criterion evaluation starts with no remembered estimate.
    void BeginEvaluation();
    // `total` and `done` are simulated seconds of the whole run; `elapsedMs` the time since it began.
    void Update(double total, double done, double elapsedMs);

    // 0..1000.
    int gauge() const { return gauge_; }
    // Percent done, 0..100.
    int percent() const { return percent_; }
    // "M мин SS сек", "-- мин -- сек" before any estimate, or "До вечера не управлюсь!" past a million
    // seconds.
    const std::string& timeText() const { return timeText_; }

private:
    int gauge_ = 0;
    int percent_ = 0;
    std::string timeText_ = kUnknownRemainingTime;
    bool computedThisEvaluation_ = false;
    double remembered_ = 0.0;  // the estimate the shown figures come from
};

}  // namespace mivo

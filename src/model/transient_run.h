// One transient-response study: runs a compiled schema page by page and records its view points.
#pragma once

#include "model/progress.h"
#include "model/recorder.h"
#include "model/study_ticks.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace mivo {

class Schema;

// Recorded values are clamped to this magnitude; NaN is recorded as the upper bound.
inline constexpr double kRecordLimit = 1e20;

// The copies of the scale settings that a page takes when it starts.
struct ScaleSettings {
    bool autoScale = true;
    bool singleScale = false;
};

class TransientRun {
public:
    // Records the points marked and shown now, in letter order, and resets every block.
    // The schema must be compiled and its step chosen; the study keeps that step to its end. `lowering`
    // chooses how the blocks are ticked; every choice records the same samples.
    explicit TransientRun(Schema& schema, Lowering lowering = Lowering::Flat);
    // Stops every block it ticks, releases the macro body copies and frees the samples.
    ~TransientRun();
    TransientRun(const TransientRun&) = delete;
    TransientRun& operator=(const TransientRun&) = delete;

    // Runs the next page: the first from t = 0 to `endTime`, each later one as long as the visible range
    // of the one before. On an arithmetic fault it shows "Мат.ошибка. Возможно в системе сильно
    // расходящийся процесс!" and ends the page; the samples stay and a later page goes on from there.
    SegmentEnd RunSegment(const Progress& progress, ScaleSettings scale = {});

    // Set by the view's cancel button; seen at the next progress call.
    void RequestAbort() { ticks_.RequestStop(); }

    Schema& schema;
    std::vector<std::uint8_t> points;  // letter indexes of the recorded view points
    double t = 0.0;                    // the model time reached, also while the progress callback runs
    double segmentStart = 0.0;
    double segmentEnd = 0.0;
    double leftMargin = 0.0;
    std::uint8_t autoScale = 1;
    std::uint8_t singleScale = 0;
    double commonMin = 0.0;
    double commonMax = 0.0;
    Recorder samples;

    double step() const { return ticks_.step(); }
    // Steps run so far: sample j of every point belongs to model time j * step.
    std::int64_t stepsDone() const { return ticks_.stepsDone(); }

private:
    void RecordPoints();

    StudyTicks ticks_;
};

// Clamps a value as it is recorded. Inline: every step records through it.
inline double ClampForRecord(double v) {
    if (std::isnan(v) || v > kRecordLimit) return kRecordLimit;
    if (v < -kRecordLimit) return -kRecordLimit;
    return v;
}

}  // namespace mivo

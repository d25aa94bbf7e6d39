// The page loop of the transient response: ticking, recording, progress and arithmetic faults.
#include "model/transient_run.h"

#include "model/macro_block.h"
#include "model/part.h"
#include "model/run.h"
#include "model/run_state.h"
#include "model/schema.h"
#include "model/user_interface.h"

#include <algorithm>
#include <cmath>

namespace mivo {

TransientRun::TransientRun(Schema& s, Lowering lowering) : schema(s), step_(s.step), macroCopies_(s) {
    for (std::uint8_t i = 0; i < kViewPointCount; ++i) {
        const ViewPoint& point = schema.viewPoints[i];
        if (point.marked == 1 && point.shown == 1) points.push_back(i);
    }
    leftMargin = -0.05 * endTime;
    segmentStart = leftMargin;
    segmentEnd = endTime;
    for (Block* b = schema.head; b; b = b->next) order_.push_back(b);
    program_ = LowerTickProgram(order_, lowering);
    ResetAll(schema);
}

TransientRun::~TransientRun() {
    // Its own list: the schema's may run into the copies of a later study by now.
    for (Block* block : order_) block->Stop();
    ReleaseMacroCopies(schema);
    samples.Clear();
}

void TransientRun::RecordPoints() {
    for (std::uint8_t index : points) {
        const Block* block = schema.viewPoints[index].block;
        const double v = ClampForRecord(block ? block->output : 0.0);
        samples.Append(static_cast<float>(v));
        if (!autoScale) continue;
        if (singleScale) {
            commonMin = std::min(commonMin, v);
            commonMax = std::max(commonMax, v);
        } else {
            ViewPoint& point = schema.viewPoints[index];
            point.scaleMin = std::min(point.scaleMin, v);
            point.scaleMax = std::max(point.scaleMax, v);
        }
    }
}

SegmentEnd TransientRun::RunSegment(const Progress& progress, ScaleSettings scale) {
    const double pageStart = std::max(segmentStart, 0.0);
    const double length = segmentEnd - pageStart;
    segmentStart = t + leftMargin;
    segmentEnd = t + length;
    abortRequested = 0;
    autoScale = scale.autoScale;
    singleScale = scale.singleScale;

    // Model time is the step count times the step, so that rounding never adds or drops a step: a page
    // of 10 s at 0.01 s has 1000 ticks. The slack absorbs the last bit of j * dt.
    const double last = segmentEnd - step_ * 1e-6;
    SegmentEnd outcome = SegmentEnd::Completed;
    int sinceProgress = 0;
    // The fault flags are sticky, so clearing them once per page (and after each progress call, which
    // runs outside code) and testing after every tick catches the tick that raised one.
    ClearArithmeticFaults();
    macroCopies_.Rebind();
    program_->Refresh(step_);  // the parameters may have changed between pages
    while (t < last) {
        timeStep = step_;
        modelTime = t;
        program_->Tick();
        if (ArithmeticFaultRaised()) {
            outcome = SegmentEnd::ArithmeticFault;
            break;
        }
        RecordPoints();
        ++stepsDone_;
        t = static_cast<double>(stepsDone_) * step_;
        if (++sinceProgress >= kStepsPerProgress) {
            sinceProgress = 0;
            const double span = segmentEnd - segmentStart;
            const int percent = span > 0 ? static_cast<int>(std::nearbyint(std::clamp((t - segmentStart) * 100.0 / span, 0.0, 100.0))) : 100;
            if (progress && !progress(percent)) abortRequested = 1;
            ClearArithmeticFaults();
            macroCopies_.Rebind();  // the callback may have let another study compile the schema
            program_->Refresh(step_);  // or let the user change parameters
            if (abortRequested) {
                outcome = SegmentEnd::Cancelled;
                break;
            }
        }
    }
    ClearArithmeticFaults();
    if (outcome == SegmentEnd::ArithmeticFault)
        CurrentUserInterface().ShowMessage("Мат.ошибка. Возможно в системе сильно расходящийся процесс!",
                                           MessageKind::Error);
    segmentEnd = t;
    return outcome;
}

}  // namespace mivo

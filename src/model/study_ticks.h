// The ticking every time-domain study shares: the evaluation list held and lowered once with its macro body
// copies, and pages ticked with arithmetic faults caught, progress reported and a stop request honoured.
#pragma once

#include "model/held_macro_copies.h"
#include "model/progress.h"
#include "model/run.h"
#include "model/run_state.h"
#include "model/tick_program.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace mivo {

class Block;
class Schema;

// Steps between two calls of the progress callback, plus one.
inline constexpr int kStepsPerProgress = 201;

enum class SegmentEnd { Completed, Cancelled, ArithmeticFault };

class StudyTicks {
public:
    // Holds the evaluation list of `schema`, which must be compiled with its step chosen; the study keeps
    // that step to its end. Resets every block. `lowering` chooses how the blocks are ticked; every choice
    // computes the same values.
    StudyTicks(Schema& schema, Lowering lowering);
    // Stops every block it ticks and releases the macro body copies.
    ~StudyTicks();
    StudyTicks(const StudyTicks&) = delete;
    StudyTicks& operator=(const StudyTicks&) = delete;

    double step() const { return step_; }
    // Steps run so far; model time is their count times the step, so that rounding never adds or drops one.
    std::int64_t stepsDone() const { return stepsDone_; }
    double time() const { return static_cast<double>(stepsDone_) * step_; }
    // Seen at the next progress call.
    void RequestStop() { stopRequested_ = true; }

    // Ticks while the model time is below `end` (less a millionth of a step, which absorbs the last bit of
    // j * dt), calling `record()` after every tick and `progress(percent(time()))` every kStepsPerProgress
    // steps; a false from progress, or a stop requested, ends the page. A tick that raises an arithmetic
    // fault ends it too, after "Мат.ошибка. Возможно в системе сильно расходящийся процесс!".
    template <class Record, class Percent>
    SegmentEnd RunUntil(double end, const Progress& progress, Percent percent, Record record) {
        stopRequested_ = false;
        const double last = end - step_ * 1e-6;
        SegmentEnd outcome = SegmentEnd::Completed;
        int sinceProgress = 0;
        BeginTicks();
        while (time() < last) {
            timeStep = step_;
            modelTime = time();
            program_->Tick();
            if (ArithmeticFaultRaised()) {
                outcome = SegmentEnd::ArithmeticFault;
                break;
            }
            record();
            ++stepsDone_;
            if (++sinceProgress >= kStepsPerProgress) {
                sinceProgress = 0;
                if (progress && !progress(percent(time()))) stopRequested_ = true;
                BeginTicks();  // the callback runs outside code
                if (stopRequested_) {
                    outcome = SegmentEnd::Cancelled;
                    break;
                }
            }
        }
        return EndTicks(outcome);
    }

private:
    // The fault flags are sticky, so clearing them here and testing after every tick catches the tick that
    // raised one. Outside code may have let another study compile the schema (the body copies are bound
    // again) or changed parameters (the program takes them up again).
    void BeginTicks();
    SegmentEnd EndTicks(SegmentEnd outcome);

    Schema& schema_;
    double step_;
    std::int64_t stepsDone_ = 0;
    bool stopRequested_ = false;
    // The evaluation list as an array: ticking it does not wait on each block's `next` link.
    std::vector<Block*> order_;
    // The body copies `order_` runs through; a later compile of the schema cannot free them.
    HeldMacroCopies macroCopies_;
    // `order_` lowered once; it reads the links the compile made, which a later compile of the same
    // drawing makes again (the macro blocks' own are put back by `macroCopies_`).
    std::unique_ptr<TickProgram> program_;
};

}  // namespace mivo

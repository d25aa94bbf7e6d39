// Holding, ticking and releasing the blocks of a time-domain study.
#include "model/study_ticks.h"

#include "model/macro_block.h"
#include "model/part.h"
#include "model/run.h"
#include "model/schema.h"
#include "model/user_interface.h"

namespace mivo {

StudyTicks::StudyTicks(Schema& schema, Lowering lowering) : schema_(schema), step_(schema.step), macroCopies_(schema) {
    for (Block* b = schema.head; b; b = b->next) order_.push_back(b);
    program_ = LowerTickProgram(order_, lowering);
    ResetAll(schema);
}

StudyTicks::~StudyTicks() {
    // Its own list: the schema's may run into the copies of a later study by now.
    for (Block* block : order_) block->Stop();
    ReleaseMacroCopies(schema_);
}

void StudyTicks::BeginTicks() {
    ClearArithmeticFaults();
    macroCopies_.Rebind();
    program_->Refresh(step_);
}

SegmentEnd StudyTicks::EndTicks(SegmentEnd outcome) {
    ClearArithmeticFaults();
    if (outcome == SegmentEnd::ArithmeticFault)
        CurrentUserInterface().ShowMessage("Мат.ошибка. Возможно в системе сильно расходящийся процесс!",
                                           MessageKind::Error);
    return outcome;
}

}  // namespace mivo

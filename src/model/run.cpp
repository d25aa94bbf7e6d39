// Whole-schema run operations, walking the evaluation list.
#include "model/run.h"

#include "model/compiler.h"
#include "model/part.h"
#include "model/run_state.h"
#include "model/schema.h"

#include <cfenv>
#include <cmath>

namespace mivo {

bool IsUsableStep(double step) { return std::isfinite(step) && step > 0.0; }

ModelFault ChooseStep(Schema& schema) {
    // The search runs once: with `autoStep` cleared, later calls keep the step it found.
    if (schema.autoStep == 1) {
        schema.step = SmallestMaxStep(schema);
        schema.autoStep = 0;
    }
    // Tested after the search, so a found step is checked as well; on refusal `timeStep` keeps its
    // old value.
    if (!IsUsableStep(schema.step)) return {kErrorBadParameter, -1, -1, schema.origin};
    timeStep = schema.step;
    return {};
}

void ResetAll(Schema& schema) {
    // Both are set before the loop because blocks read them while they are reset.
    modelTime = 0.0;
    timeStep = schema.step;
    for (Block* b = schema.head; b; b = b->next) b->Reset();
}

void TickAll(Schema& schema) {
    for (Block* b = schema.head; b; b = b->next) b->Tick();
}

void StopAll(Schema& schema) {
    for (Block* b = schema.head; b; b = b->next) b->Stop();
}

void ClearArithmeticFaults() { std::feclearexcept(FE_ALL_EXCEPT); }

// Underflow and inexact results are left out, as ordinary rounding raises them.
bool ArithmeticFaultRaised() { return std::fetestexcept(FE_OVERFLOW | FE_DIVBYZERO | FE_INVALID) != 0; }

}  // namespace mivo

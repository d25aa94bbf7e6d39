// Running a compiled schema in time: the choice of the step and the whole-schema reset, tick and stop.
#pragma once

#include "model/error_state.h"

namespace mivo {

class Schema;

// With the automatic step on, the step becomes the smallest MaxStep of the blocks and stays the
// schema's step with the automatic step off; otherwise the schema's step is used. Either way
// `timeStep` is set. A step that is not a positive finite number is refused with code 15.
ModelFault ChooseStep(Schema& schema);

bool IsUsableStep(double step);

// `modelTime` := 0, `timeStep` := the schema's step, then Reset of every listed block in list order.
void ResetAll(Schema& schema);
void TickAll(Schema& schema);
void StopAll(Schema& schema);

// The arithmetic faults a tick may raise: overflow, division by zero, invalid operation.
void ClearArithmeticFaults();
bool ArithmeticFaultRaised();

}  // namespace mivo

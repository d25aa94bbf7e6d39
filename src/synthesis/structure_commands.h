// The three commands that build a new schema from a transfer function: the simplification of a
// contour, the structure of a typed W(s) and the regulator of a plant contour.
#pragma once

#include <memory>
#include <string_view>

#include "analysis/rational_function.h"
#include "analysis/zero_pole_form.h"
#include "model/error_state.h"
#include "synthesis/nonlinear_collection.h"
#include "synthesis/synthesis_layout.h"

namespace mivo {

struct AnalysisContext;
class Block;
class Schema;

// The smallest time constant a regulator's closed loop may be asked for.
inline constexpr double kSmallestRegulatorTime = 1e-4;

// The time constant as typed: the value, or the message that refuses the text (a number that does
// not read, or one below kSmallestRegulatorTime).
struct RegulatorTimeReading {
    double t = 0.0;
    std::string_view fault;  // empty when the text is accepted
};
RegulatorTimeReading ReadRegulatorTime(std::string_view text);

// The contour whose W(s) is built: its end blocks and its nonlinear part (all empty for a typed W(s)).
struct SynthesisSubject {
    const Block* startBlock = nullptr;
    const Block* endBlock = nullptr;
    const Block* nonlinearInput = nullptr;
    const Block* nonlinearOutput = nullptr;
    EquivalentNonlinearity reduction;  // what ReduceNonlinearPart made of the nonlinear part
};

// The nonlinear part where it lies (first when it is fed by the start block, last when it drives the
// end block, anything else raises 16), then the linear elements, laid out on a new schema. Nullptr with
// the fault raised.
std::unique_ptr<Schema> SynthesiseStructure(const SynthesisSubject& subject, const ZeroPoleForm& form, Real delay,
                                            const ChainOptions& options);

struct SynthesisResult {
    std::unique_ptr<Schema> schema;  // new and unsaved; empty on a fault
    ModelFault fault;
};

// The contour from view point `start` to `end` (0 = A) rebuilt as a chain with its delay and its
// nonlinear part; points `start` and `end` are marked on the new chain.
SynthesisResult SimplifyStructure(Schema& schema, int start, int end, AnalysisContext& context);

// A typed W(s) as a chain between view points A and B.
SynthesisResult SynthesiseFromTransfer(const RationalFunction& w, AnalysisContext& context);

// The regulator R(s) = 1/(t s W(s)) for the plant contour from `start` to `end`, behind a comparison
// element, so that the loop closed through the plant is 1/(t s + 1). A plant with a transport delay is
// refused (32, after a message saying why): no causal regulator cancels a delay, and one more delay in
// the regulator would only lengthen it. A t below 1e-4 is refused with 15.
SynthesisResult SynthesiseRegulator(Schema& schema, int start, int end, double t, AnalysisContext& context);

// The message shown before a plant with a delay is refused.
inline constexpr const char* kRegulatorDelayMessage =
    "Регулятор не может скомпенсировать запаздывание объекта: уберите звено задержки из контура.";
// Only a limit, a relay or a quantizer in the plant's nonlinear part is left out of a regulator; with any
// other nonlinearity the loop would not close to 1 / (ts + 1).
inline constexpr const char* kRegulatorNonlinearityMessage =
    "Регулятор строится только для объекта, нелинейная часть которого - ограничение, реле или квантователь.";

}  // namespace mivo

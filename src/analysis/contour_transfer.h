// Everything shown about the transfer function of one contour: W(s), its delay, zeros and poles, the
// two texts and the nonlinear part, derived in one command.
#pragma once

#include <string>

#include "analysis/rational_function.h"
#include "analysis/zero_pole_form.h"
#include "model/error_state.h"

namespace mivo {

struct AnalysisContext;
class Schema;

// A block of the contour by its cell (col -1 for a block in no cell, the zero source) and its name.
struct ContourBlock {
    int col = -1;
    int row = -1;
    std::string name;
};

struct NonlinearPart {
    enum class Finding { None, NotSeparable, Found } finding = Finding::None;
    ContourBlock output;  // the first nonlinear block met walking back from the end
    ContourBlock input;   // the block that feeds the nonlinear chain
};

struct ContourTransfer {
    RationalFunction transfer;
    ZeroPoleForm zeroPoleForm;  // roots ordered by falling real part, then falling imaginary part
    Real delay = 0.0L;
    std::string polynomialForm;  // "WAB(s)=(...)/(...)"
    std::string factoredForm;
    NonlinearPart nonlinearPart;
};

// The transfer function from view point `start` to view point `end` (0 = A): BeginAnalysis,
// DeriveTransferFunction, the zero-pole form (its roots ordered, so that the factored text does not
// depend on the random starts of the root finder), both texts, and FindNonlinearPart, whose faults 16
// and 19 are findings here rather than faults. The macro copies are released at the end. A fault goes
// to ReportAnalysisError and is returned; `result` is then left as it was.
ModelFault DeriveContourTransfer(Schema& schema, int start, int end, AnalysisContext& context, ContourTransfer& result);

}  // namespace mivo

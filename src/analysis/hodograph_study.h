// One hodograph or Popov command: W(s) of the contour, the reduced nonlinear part, its curve, the
// hodograph, and the Popov analysis or the closed-loop report.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "analysis/closed_loop_report.h"
#include "analysis/equivalent_nonlinearity.h"
#include "analysis/hodograph.h"
#include "analysis/hodograph_scale.h"
#include "analysis/popov.h"
#include "analysis/zero_pole_form.h"
#include "model/error_state.h"
#include "model/progress.h"

namespace mivo {

struct AnalysisContext;
class Schema;

struct HodographRequest {
    int start = 0;  // view point indexes, 0 = A
    int end = 1;
    bool curve = false;         // the describing-function curve of the nonlinear part
    bool popov = false;         // the modified hodograph and the Popov line instead of the closed-loop report
    double stepDegrees = 0.01;  // angular step of the numerical describing function (at least 1e-8)
    double lgwMin = -3.0;
    double lgwMax = 3.0;
    AutoscaleType autoscale = AutoscaleType::Both;
    PlotBox manualBox;
};

struct HodographStudy {
    ZeroPoleForm zeroPoleForm;
    Real delay = 0.0L;
    bool nonlinearPartUsed = false;  // the part was reduced (curve requested, or Popov mode)
    EquivalentNonlinearity part;
    bool curveShown = false;  // the curve stays requested after the reduction
    std::string message;      // why no curve can be built, when the reduction says so
    std::vector<CurvePoint> curve;
    bool pulseTable = false;  // a frequency-pulse modulator: its table stands in for the curve
    HodographCorrections corrections;
    Hodograph hodograph;
    std::optional<PopovResult> popov;
    std::optional<ClosedLoopReport> report;
    PlotBox box;
};

// The message shown for a reduction to an open circuit, a constant output or an inadmissible
// combination; empty for every other outcome.
std::string ReductionMessage(int type);

// BeginAnalysis, DeriveTransferFunction, the zero-pole form and, when the curve or the Popov mode
// needs it, FindNonlinearPart and the reduction; then the curve, the hodograph, the Popov analysis or
// the closed-loop report, and the box. The macro copies are released at the end. A fault goes to
// ReportAnalysisError and is returned; `result` is then left as it was.
ModelFault StudyHodograph(Schema& schema, const HodographRequest& request, AnalysisContext& context,
                          HodographStudy& result, const Progress& progress = {});

}  // namespace mivo

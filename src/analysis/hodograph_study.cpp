// The hodograph command without its window: every result the window shows, computed in its order.
#include "analysis/hodograph_study.h"

#include "analysis/analysis_context.h"
#include "analysis/begin_analysis.h"
#include "analysis/chain_runner.h"
#include "analysis/describing_curve.h"
#include "analysis/frequency_pulse_table.h"
#include "analysis/nonlinear_part.h"
#include "analysis/nonlinear_reduction.h"
#include "analysis/oscillations.h"
#include "analysis/transfer_derivation.h"

namespace mivo {

// Runs one hodograph command from schema to finished result. The contour becomes a transfer
// function and its zero-pole form; then, if requested, the nonlinear chain is found and reduced,
// which decides the message, the corrections and the curve. The hodograph needs those corrections,
// and the Popov or closed-loop verdict and the plot box need the hodograph, so the order is fixed.
// Faults travel through the shared errorCode, tested after the derivation and after the search for
// the nonlinear part.
std::string ReductionMessage(int type) {
    switch (type) {
    case kOpenCircuit: return "Невозможно построить ЭККУ, потому что нелинейная часть эквивалентная разрыву цепи.";
    case kConstantOutput:
        return "Невозможно построить ЭККУ, потому что на выходе нелинейной части постоянный ненулевой сигнал.";
    case kInadmissible: return "Недопустимое сочитание нелинейных звеньев. Невозможно построить ЭККУ.";
    default: return {};
    }
}

ModelFault StudyHodograph(Schema& schema, const HodographRequest& request, AnalysisContext& context,
                          HodographStudy& result, const Progress& progress) {
    if (const ModelFault fault = BeginAnalysis(schema, context)) return fault;
    context.start = static_cast<std::uint8_t>(request.start);
    context.end = static_cast<std::uint8_t>(request.end);
    DeriveTransferFunction(schema, request.start, request.end, context);
    if (errorCode) return ReportAnalysisError(context);
    auto zeroPoleForm = ToZeroPoleForm(*context.transfer);
    if (!zeroPoleForm) {
        RaiseError(kErrorMathFault);
        return ReportAnalysisError(context);
    }
    HodographStudy study;
    study.zeroPoleForm = std::move(*zeroPoleForm);
    study.delay = context.delay;

    // Popov mode wins when both flags are set: no curve is built, though the part is still reduced
    // for its sector slope.
    const bool curve = request.curve && !request.popov;
    // Stays empty for a plain hodograph. Both dereferences below are guarded by conditions that
    // imply it was filled: curveShown needs curve, SectorSlope needs popov.
    std::optional<ChainRunner> runner;
    if (curve || request.popov) {
        FindNonlinearPart(schema, request.start, request.end, context);
        if (errorCode) return ReportAnalysisError(context);
        study.nonlinearPartUsed = true;
        study.part = ReduceNonlinearPart(*context.nonlinearOutput, context.nonlinearInput);
        runner.emplace(schema, NonlinearChain(*context.nonlinearOutput, context.nonlinearInput),
                       *context.nonlinearInput);
    }
    if (curve) {
        study.message = ReductionMessage(study.part.type);
        // An amplitude modulator gets neither curve nor message. An irreducible part has an empty
        // message, so its curve is still computed, with the runner at hand.
        study.curveShown = study.message.empty() && study.part.type != kAmplitudeModulator;
        study.pulseTable = study.part.type == kFrequencyModulator;
        study.corrections = CorrectionsFor(study.part, false);
        if (study.curveShown && !study.pulseTable)
            study.curve = ComputeDescribingCurve(study.part, &*runner, request.stepDegrees, progress);
    }
    // Set after the block above, where CorrectionsFor replaces the whole struct. In Popov mode the
    // other corrections keep their defaults.
    study.corrections.popov = request.popov;
    study.hodograph =
        ComputeHodograph(study.zeroPoleForm, study.delay, request.lgwMin, request.lgwMax, study.corrections);

    if (request.popov) {
        study.popov = PopovCriterion(SectorSlope(study.part, &*runner), study.hodograph.points);
    } else {
        // A frequency-pulse modulator's cycles are its table's points, A in quanta of d.
        std::vector<Oscillation> oscillations =
            study.pulseTable
                ? FindPulseOscillations(study.hodograph.points, FrequencyPulseTable(), study.part.p[1]).entries()
                : FindOscillations(study.hodograph.points, study.curve).entries();
        study.report = JudgeClosedLoop(IsClosedLoopStable(study.zeroPoleForm, study.delay), study.hodograph,
                                       std::move(oscillations));
    }
    // Points into the local study, so it must be used before the study is moved into the result.
    const double* popovPoint = study.popov && study.popov->inSector ? &study.popov->minusInverseK : nullptr;
    study.box = ScaleHodograph(request.autoscale, study.hodograph.points, study.curve, study.pulseTable, popovPoint,
                               request.manualBox);
    EndAnalysis(context);
    result = std::move(study);
    return {};
}

}  // namespace mivo

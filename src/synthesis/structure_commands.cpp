// The synthesis commands: the contour's W(s), delay and nonlinear part, the chain of elements and its
// layout on a new schema.
#include "synthesis/structure_commands.h"

#include <algorithm>
#include <cmath>

#include "analysis/analysis_context.h"
#include "analysis/analysis_errors.h"
#include "analysis/begin_analysis.h"
#include "analysis/chain_runner.h"
#include "analysis/contour_graph.h"
#include "analysis/nonlinear_part.h"
#include "analysis/nonlinear_reduction.h"
#include "analysis/transfer_derivation.h"
#include "model/number_text.h"
#include "model/schema.h"
#include "model/user_interface.h"
#include "synthesis/structure_synthesis.h"
#include "synthesis/synthesis_layout.h"

namespace mivo {
namespace {

constexpr std::uint8_t kErrorCannotSynthesise = 32;

bool HasNonlinearUpstream(const Schema& schema, int start, int end) {
    Block* endBlock = PointBlock(schema, end);
    if (!endBlock) return false;
    const ContourGraph graph(PointBlock(schema, start), *endBlock);
    return std::any_of(graph.Upstream().begin(), graph.Upstream().end(),
                       [](const Block* block) { return block->blockClass == kClassNonlinear; });
}

// The output of a nonlinear part that is constant whatever its input: the reduction names the case but
// not the level (a relay held below its switch-on threshold stays at its off level), so one tick of the
// chain from its reset gives it.
double ConstantLevel(Schema& schema, const AnalysisContext& context) {
    ChainRunner runner(schema, NonlinearChain(*context.nonlinearOutput, context.nonlinearInput),
                       *context.nonlinearInput);
    runner.ResetChain();
    const double level = runner.Respond(0.0);
    runner.StopChain();
    return level;
}

// The nonlinear part into the subject. A linear contour has none (FindNonlinearPart refuses it as not
// separable, its path avoiding every nonlinear block); a contour with nonlinear blocks that cannot be
// separated keeps the fault, since building it with those blocks as gain 1 would be a wrong chain.
bool LocateNonlinearPart(Schema& schema, int start, int end, AnalysisContext& context, SynthesisSubject& subject) {
    FindNonlinearPart(schema, start, end, context);
    if (errorCode == kErrorNonlinearNotSeparable && HasNonlinearUpstream(schema, start, end)) return false;
    if (errorCode) {
        ClearError();
        return true;
    }
    subject.nonlinearOutput = context.nonlinearOutput;
    subject.nonlinearInput = context.nonlinearInput;
    subject.reduction = ReduceNonlinearPart(*context.nonlinearOutput, context.nonlinearInput);
    if (subject.reduction.type == kConstantOutput) subject.reduction.p[0] = ConstantLevel(schema, context);
    return true;
}

// W(s) of the contour in its zero-pole form, with the delay in the context.
bool DeriveZeroPoleForm(Schema& schema, int start, int end, AnalysisContext& context) {
    DeriveTransferFunction(schema, start, end, context);
    if (errorCode) return false;
    auto form = ToZeroPoleForm(*context.transfer);
    if (!form) {
        RaiseError(kErrorMathFault);
        return false;
    }
    context.zeroPoleForm = std::move(*form);
    return true;
}

SynthesisResult Failed(AnalysisContext& context) { return {nullptr, ReportAnalysisError(context)}; }

template <typename Adjust>
SynthesisResult SynthesiseContour(Schema& schema, int start, int end, AnalysisContext& context, ChainOptions options,
                                  Adjust adjust) {
    if (const ModelFault fault = BeginAnalysis(schema, context)) return {nullptr, fault};
    context.start = static_cast<std::uint8_t>(start);
    context.end = static_cast<std::uint8_t>(end);
    if (!DeriveZeroPoleForm(schema, start, end, context)) return Failed(context);
    SynthesisSubject subject;
    subject.startBlock = PointBlock(schema, start);
    subject.endBlock = PointBlock(schema, end);
    if (!LocateNonlinearPart(schema, start, end, context, subject)) return Failed(context);
    if (!adjust(context)) return Failed(context);
    options.startPoint = start;
    options.endPoint = end;
    auto built = SynthesiseStructure(subject, context.zeroPoleForm, context.delay, options);
    if (!built) return Failed(context);
    EndAnalysis(context);
    ClearAnalysisResults(context);
    return {std::move(built), {}};
}

// Whether everything nonlinear in the plant is left out of its regulator: the reduced nonlinearity, or
// each block of a chain that does not reduce.
bool RegulatorLeavesOutNonlinearPart(Block& output, const Block* input) {
    const EquivalentNonlinearity reduction = ReduceNonlinearPart(output, input);
    if (reduction.type != kIrreducible) return IsSkippedInRegulator(reduction.type);
    for (const Block* block : NonlinearChain(output, input))
        if (!IsSkippedInRegulator(block->typeCode)) return false;
    return true;
}

}  // namespace

std::unique_ptr<Schema> SynthesiseStructure(const SynthesisSubject& subject, const ZeroPoleForm& form, Real delay,
                                            const ChainOptions& options) {
    ElementList elements;
    const bool hasNonlinear = subject.nonlinearOutput != nullptr;
    const bool nonlinearFirst = hasNonlinear && subject.nonlinearInput == subject.startBlock;
    if (nonlinearFirst &&
        !CollectNonlinearPart(*subject.nonlinearOutput, subject.nonlinearInput, subject.reduction, elements))
        return nullptr;
    if (!CollectLinearElements(form, delay, elements)) return nullptr;
    if (hasNonlinear && !nonlinearFirst) {
        if (subject.nonlinearOutput != subject.endBlock) {
            RaiseError(kErrorNonlinearNotSeparable);
            return nullptr;
        }
        if (!CollectNonlinearPart(*subject.nonlinearOutput, subject.nonlinearInput, subject.reduction, elements))
            return nullptr;
    }
    return LayOutChain(elements, options);
}

RegulatorTimeReading ReadRegulatorTime(std::string_view text) {
    const auto t = ReadNumber(text);
    if (!t) return {0.0, "Неверный числовой формат!"};
    if (!(*t >= kSmallestRegulatorTime)) return {*t, "Недопустимое значение параметра!"};
    return {*t, {}};
}

SynthesisResult SimplifyStructure(Schema& schema, int start, int end, AnalysisContext& context) {
    return SynthesiseContour(schema, start, end, context, {}, [](AnalysisContext&) { return true; });
}

SynthesisResult SynthesiseFromTransfer(const RationalFunction& w, AnalysisContext& context) {
    ClearError();
    context.schema = nullptr;
    context.delay = 0.0L;
    ClearAnalysisResults(context);
    auto form = ToZeroPoleForm(w);
    if (!form) {
        RaiseError(kErrorMathFault);
        return Failed(context);
    }
    auto built = SynthesiseStructure({}, *form, 0.0L, {});
    if (!built) return Failed(context);
    return {std::move(built), {}};
}

SynthesisResult SynthesiseRegulator(Schema& schema, int start, int end, double t, AnalysisContext& context) {
    if (!(t >= kSmallestRegulatorTime) || !std::isfinite(t)) {
        context.schema = &schema;
        RaiseError(kErrorBadParameter);
        return Failed(context);
    }
    ChainOptions options;
    options.regulator = true;
    options.regulatorTime = t;
    return SynthesiseContour(schema, start, end, context, options, [t](AnalysisContext& c) {
        if (c.delay > kSynthesisTolerance) {
            CurrentUserInterface().ShowMessage(kRegulatorDelayMessage, MessageKind::Error);
            RaiseError(kErrorCannotSynthesise);
            return false;
        }
        if (!(std::abs(c.zeroPoleForm.gain) > 0)) {  // no signal reaches the end: nothing to invert
            RaiseError(kErrorCannotSynthesise);
            return false;
        }
        if (c.nonlinearOutput && !RegulatorLeavesOutNonlinearPart(*c.nonlinearOutput, c.nonlinearInput)) {
            CurrentUserInterface().ShowMessage(kRegulatorNonlinearityMessage, MessageKind::Error);
            RaiseError(kErrorCannotSynthesise);
            return false;
        }
        InvertForRegulator(c.zeroPoleForm, t);
        return true;
    });
}

}  // namespace mivo

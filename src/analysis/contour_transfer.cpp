// One command's worth of W(s): compile, derive, find the roots, write the texts, locate the nonlinear part.
#include "analysis/contour_transfer.h"

#include <algorithm>

#include "analysis/analysis_context.h"
#include "analysis/analysis_errors.h"
#include "analysis/begin_analysis.h"
#include "analysis/block_cell.h"
#include "analysis/contour_graph.h"
#include "analysis/nonlinear_part.h"
#include "analysis/transfer_derivation.h"
#include "analysis/transfer_function_text.h"
#include "model/schema.h"
#include "model/view_point.h"

namespace mivo {
namespace {

// Carries one transfer function command from compile to finished texts. W(s) and the delay are
// read back from the context after the derivation, the roots are sorted, and both texts are
// formatted from the result. The nonlinear part is sought last, and its faults become findings
// instead of ending the command. Steps signal failure through the shared errorCode, which is
// checked after each call that may set it, and the caller's result is assigned only once
// everything has succeeded.
void OrderRoots(std::vector<Root>& roots) {
    std::sort(roots.begin(), roots.end(), [](const Root& a, const Root& b) {
        return a.real() != b.real() ? a.real() > b.real() : a.imag() > b.imag();
    });
}

// Taken while the blocks still exist: the end of the command frees the macro body copies.
ContourBlock Describe(const Schema& schema, const Block* block) {
    // A null block keeps the defaults; a block without a cell keeps col and row at -1 but still
    // gets its name.
    ContourBlock described;
    if (!block) return described;
    described.name = block->GetName();
    if (const auto cell = FindBlockCell(schema, *block)) {
        described.col = cell->col;
        described.row = cell->row;
    }
    return described;
}

// A linear contour is refused by FindNonlinearPart as not separable (its path avoids every nonlinear
// block); here it simply has no nonlinear part.
bool HasNonlinearUpstream(const Schema& schema, int start, int end) {
    Block* endBlock = PointBlock(schema, end);
    if (!endBlock) return false;
    const ContourGraph graph(PointBlock(schema, start), *endBlock);
    return std::any_of(graph.Upstream().begin(), graph.Upstream().end(),
                       [](const Block* block) { return block->blockClass == kClassNonlinear; });
}

NonlinearPart LocateNonlinearPart(Schema& schema, int start, int end, AnalysisContext& context) {
    NonlinearPart part;
    FindNonlinearPart(schema, start, end, context);
    // This must run before ClearError, since it reads the code. Any fault other than a nonlinear
    // block that cannot be separated leaves the finding at None.
    if (errorCode == kErrorNonlinearNotSeparable && HasNonlinearUpstream(schema, start, end))
        part.finding = NonlinearPart::Finding::NotSeparable;
    if (errorCode) {
        // The transfer function is already good here, so a leftover code must not outlive the
        // search as a failure of the command.
        ClearError();
        return part;
    }
    part.finding = NonlinearPart::Finding::Found;
    part.output = Describe(schema, context.nonlinearOutput);
    part.input = Describe(schema, context.nonlinearInput);
    return part;
}

}  // namespace

ModelFault DeriveContourTransfer(Schema& schema, int start, int end, AnalysisContext& context,
                                 ContourTransfer& result) {
    if (const ModelFault fault = BeginAnalysis(schema, context)) return fault;
    context.start = static_cast<std::uint8_t>(start);
    context.end = static_cast<std::uint8_t>(end);

    DeriveTransferFunction(schema, start, end, context);
    if (errorCode) return ReportAnalysisError(context);
    auto zeroPoleForm = ToZeroPoleForm(*context.transfer);
    // The conversion tells of failure only by an empty optional, so an error has to be raised
    // before it can be reported.
    if (!zeroPoleForm) {
        RaiseError(kErrorMathFault);
        return ReportAnalysisError(context);
    }
    // Sorting comes before the form is copied to the context and formatted, so all of them agree:
    // poles -2-j, -1, -2+j become -1, -2+j, -2-j.
    OrderRoots(zeroPoleForm->zeros);
    OrderRoots(zeroPoleForm->poles);
    context.zeroPoleForm = *zeroPoleForm;

    ContourTransfer derived;
    derived.transfer = *context.transfer;
    derived.zeroPoleForm = std::move(*zeroPoleForm);
    derived.delay = context.delay;
    const char startLetter = ViewPointLetter(start);
    const char endLetter = ViewPointLetter(end);
    derived.polynomialForm = FormatPolynomialForm(startLetter, endLetter, derived.transfer, derived.delay);
    derived.factoredForm = FormatFactoredForm(startLetter, endLetter, derived.zeroPoleForm, derived.delay);
    derived.nonlinearPart = LocateNonlinearPart(schema, start, end, context);

    // Names and cells have been copied into derived by now; no block is looked at after this.
    EndAnalysis(context);
    result = std::move(derived);
    return {};
}

}  // namespace mivo
